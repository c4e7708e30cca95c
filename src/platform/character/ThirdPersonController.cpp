#include "platform/character/ThirdPersonController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

void ThirdPersonController::ListFields(FieldTable& t) {
    t.Unshown([&] { Behaviour::ListFields(t); });
    t.Show("grounded", grounded_);
    t.Show("swimming", swimming_);
    t.Show("speed", speed_);
    t("canMove", canMove);
    t.Copied(walkSpeed);
    t.Copied(runSpeed);
    t.Copied(sprintSpeed);
    t.Copied(swimSpeed);
    t.Copied(acceleration);
    t.Copied(airControl);
    t.Copied(turnSpeed);
    t.Copied(jumpHeight);
    t.Copied(gravity);
    t.Copied(stepHeight);
    t.Copied(maxSlope);
    t.Copied(height);
    t.Copied(radius);
    t.Copied(horizontalAxis);
    t.Copied(verticalAxis);
    t.Copied(runKey);
    t.Copied(sprintKey);
    t.Copied(jumpKey);
    t.Copied(cameraTransform);
    t.Copied(strafe);
    t.Copied(sprinting);
}

void ThirdPersonController::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (!body_) body_ = gameObject()->AddComponent<Rigidbody>();
    body_->mass = 70;
    body_->useGravity = false;  // our own gravity, so the probe and the jump agree on it
    body_->constraints = RigidbodyConstraints::FreezeRotation;
    body_->interpolation = RigidbodyInterpolation::Interpolate;
    auto* capsule = GetComponent<CapsuleCollider>();
    if (!capsule) capsule = gameObject()->AddComponent<CapsuleCollider>();
    // The capsule starts above the step height: the ground probe holds the body up there.
    const float capsuleHeight = std::max(height - stepHeight, 2 * radius);
    capsule->radius = radius;
    capsule->height = capsuleHeight;
    capsule->center = Vector3(0, stepHeight + capsuleHeight * 0.5f, 0);
    animator_ = GetComponentInChildren<Animator>(true);
}

void ThirdPersonController::OnEnable() {
    planar_ = Vector3::zero();
    jumpQueued_ = false;
    noSnap_ = 0;
}

void ThirdPersonController::SetMoveOverride(Vector3 worldDirection, bool run) {
    worldDirection.y = 0;
    overrideDirection_ = Vector3::ClampMagnitude(worldDirection, 1);
    overrideRun_ = run;
    hasOverride_ = true;
}

void ThirdPersonController::SetSwimming(bool swimming, float surface) {
    swimming_ = swimming;
    waterSurface_ = surface;
}

void ThirdPersonController::Update() {
    input_ = Vector2(Input::GetAxis(horizontalAxis), Input::GetAxis(verticalAxis));
    runHeld_ = Input::GetKey(runKey);
    sprintHeld_ = Input::GetKey(sprintKey);
    if (Input::GetKeyDown(jumpKey)) jumpQueued_ = true;
    if (animator_) {
        animator_->SetFloat("Speed", speed_);
        animator_->SetBool("Grounded", grounded_ || swimming_);
    }
}

Vector3 ThirdPersonController::DesiredVelocity() const {
    if (!canMove) return Vector3::zero();
    Vector3 dir;
    bool run = runHeld_;
    if (hasOverride_) {
        dir = overrideDirection_;
        run = overrideRun_;
    } else {
        Vector3 fwd = Vector3::forward(), right = Vector3::right();
        const Transform* cam = cameraTransform.Get();
        if (!cam) {
            if (const Camera* main = Camera::main()) cam = main->transform();
        }
        if (cam) {
            fwd = cam->forward();
            fwd.y = 0;
            fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
            right = Vector3::Cross(Vector3::up(), fwd);
        }
        dir = Vector3::ClampMagnitude(fwd * input_.y + right * input_.x, 1);
    }
    const bool sprint = sprinting || (!hasOverride_ && sprintHeld_);
    const float top = swimming_ ? swimSpeed : sprint ? sprintSpeed : run ? runSpeed : walkSpeed;
    return dir * top;
}

bool ThirdPersonController::ProbeGround(float maxDrop, RaycastHit& hit) {
    const Vector3 origin = body_->position() + Vector3(0, stepHeight + 0.05f, 0);
    Physics::RaycastAll(origin, Vector3::down(), hits_, stepHeight + 0.05f + maxDrop, Physics::DefaultRaycastLayers,
                        QueryTriggerInteraction::Ignore);
    for (const RaycastHit& h : hits_) {
        if (h.rigidbody == body_) continue;
        hit = h;
        return true;
    }
    return false;
}

void ThirdPersonController::FixedUpdate() {
    if (!body_) return;
    const float dt = Time::fixedDeltaTime;
    Vector3 v = body_->velocity();
    const Vector3 pos = body_->position();

    // Ground: a probe from just above the step height down past the feet. The body's pose, not
    // the transform's: with interpolation the transform shows a blend of the last two steps.
    RaycastHit hit;
    noSnap_ = std::max(0.0f, noSnap_ - dt);
    // Reach far enough to catch this step's fall, and further while walking down steps.
    const float snap = grounded_ ? 0.35f : std::max(0.05f, -v.y * dt * 1.5f);
    const bool found = noSnap_ <= 0 && ProbeGround(snap, hit);
    const bool walkable = found && Vector3::Angle(hit.normal, Vector3::up()) <= maxSlope;
    grounded_ = walkable && !swimming_;
    groundNormal_ = found ? hit.normal : Vector3::up();

    // Horizontal drive: towards the wanted velocity, along the ground plane.
    const Vector3 want = DesiredVelocity();
    const float accel = grounded_ || swimming_ ? acceleration : airControl;
    planar_ = Vector3::MoveTowards(planar_, want, accel * dt);
    if (found && !walkable) {
        // Too steep: no walking up it, slide down instead.
        Vector3 downhill = Vector3::ProjectOnPlane(Vector3::down(), hit.normal).normalized();
        Vector3 flat(downhill.x, 0, downhill.z);
        if (flat.sqrMagnitude() > 1e-6f) {
            flat = flat.normalized();
            const float into = Vector3::Dot(planar_, flat);
            if (into < 0) planar_ -= flat * into;
        }
    }

    // Vertical: stand on the probe, float in water, else fall.
    float vy = v.y;
    if (swimming_ && noSnap_ <= 0) {
        const float target = waterSurface_ - height * 0.5f;
        vy = Mathf::Clamp((target - pos.y) * 4, -3.0f, 2.0f);
    } else if (grounded_) {
        vy = Mathf::Clamp((hit.point.y - pos.y) / dt, -8.0f, 6.0f);
        airTime_ = 0;
    } else {
        vy -= gravity * dt;
        airTime_ += dt;
    }
    // A short grace after leaving an edge still allows the jump.
    if (jumpQueued_ && canMove && (grounded_ || airTime_ < 0.15f || swimming_)) {
        vy = std::sqrt(2 * gravity * jumpHeight);  // from the water too: enough to climb out
        grounded_ = false;
        noSnap_ = 0.2f;
        airTime_ = 1;
    }
    jumpQueued_ = false;
    body_->SetVelocity(Vector3(planar_.x, vy, planar_.z));
    speed_ = Vector3(planar_.x, 0, planar_.z).magnitude();

    // Facing: the walk direction, or the camera's way while strafing.
    Vector3 face = planar_;
    if (strafe && cameraTransform) face = cameraTransform->forward();
    face.y = 0;
    if (face.sqrMagnitude() > 0.01f) {
        const Quaternion to = Quaternion::LookRotation(face.normalized());
        body_->MoveRotation(Quaternion::RotateTowards(body_->rotation(), to, turnSpeed * dt));
    }
}
