/*
 * Splits the ball's motion between two loops that share currentSpeed and isGrounded. Update reads
 * the input, steps the speed, handles jumping and turning, and animates the models. FixedUpdate
 * turns that speed into body velocity along the facing direction and refreshes the ground check
 * that the next jump relies on. Collisions act by lowering currentSpeed, since a change to the
 * horizontal velocity alone would be overwritten at the next physics step.
 */
#include "world/BallController.h"

#include "platform/core/GameObject.h"
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace {
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }  // 0 counts as forward
}  // namespace

// An assigned body is kept, otherwise one on the same object is used. Its rotation is frozen so
// that contacts cannot tumble it and the facing comes from steering alone.
void BallController::Awake() {
    if (!rb) rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (rb) rb->constraints = RigidbodyConstraints::FreezeRotation;
    else Debug::LogWarning("BallController on " + gameObject()->name + " has no rigid body: it will not move");
    // Starts the roll measurement here, so the first frame does not spin the ball by its distance
    // from the world origin.
    lastPosition = transform()->position();
}

// Picks a goal and a rate. Input against the motion brakes to zero first: at speed 12 with full
// reverse the target is -6, and a 0.02 s step at brakeForce 20 gives 11.6. Near zero it then
// accelerates towards -6. With no input it coasts to zero at the drag rate.
void BallController::StepSpeed(float dt) {
    targetSpeed = inputV > 0 ? inputV * maxSpeed : inputV < 0 ? std::fabs(inputV) * -reverseMaxSpeed : 0;
    float goal = 0, rate = drag;
    if (std::fabs(currentSpeed) > 0.01f && targetSpeed != 0 && Sign(targetSpeed) != Sign(currentSpeed)) {
        rate = brakeForce;
    } else if (std::fabs(targetSpeed) > 0.01f) {
        goal = targetSpeed;
        rate = acceleration;
    }
    currentSpeed = Mathf::MoveTowards(currentSpeed, goal, rate * dt);
}

bool BallController::TryJump() {
    const float now = static_cast<float>(Time::time);
    // isGrounded dates from the last physics step and may still be true just after a jump, so the
    // cooldown also prevents a second impulse in that gap.
    if (!isGrounded || now - lastJumpTime <= jumpCooldown || !rb) return false;
    rb->AddForce(Vector3::up() * jumpForce, ForceMode::Impulse);
    lastJumpTime = now;
    return true;
}

void BallController::Update() {
    const float dt = Time::deltaTime;
    inputV = Input::GetAxisRaw("Vertical");
    inputH = Input::GetAxis("Horizontal");
    StepSpeed(dt);
    if (Input::GetKeyDown(KeyCode::Space)) TryJump();
    if (std::fabs(inputH) > 0.01f) transform()->Rotate(Vector3::up(), inputH * turningSpeed * dt);
    RollVisuals(dt);
}

void BallController::RollVisuals(float dt) {
    if (Transform* wheel = extraVisualMesh.Get()) {
        // The spin uses the absolute speed and wraps below 360. Reverse is shown by turning the
        // wheel half round instead.
        wheelSpin_ = std::fmod(wheelSpin_ + std::fabs(currentSpeed) * wheelSpinMultiplier * dt, 360.0f);
        // Between -0.3 and 0.3 the previous direction is kept, so the wheel does not flip back and
        // forth near a standstill.
        if (std::fabs(currentSpeed) > 0.3f) isReversing = currentSpeed < 0;
        wheel->SetLocalRotation(Quaternion::Euler(wheelSpin_, isReversing ? 180.0f : 0.0f, 0));
    }
    Transform* ball = visualMesh.Get();
    if (!ball || ballRadius <= 0) return;
    const Vector3 now = transform()->position();
    const Vector3 d(now.x - lastPosition.x, 0, now.z - lastPosition.z);
    const float dist = d.magnitude();
    if (dist > 0) {
        // Rolling along d turns the ball about cross(up, d), whichever way it faces.
        const Vector3 axis = Vector3::Cross(Vector3::up(), d / dist).normalized();
        // Arc length over radius gives the angle in radians: 0.25 travelled at radius 0.5 is 0.5,
        // about 28.6 degrees. Multiplying from the left applies the turn about a world axis.
        ball->SetRotation(Quaternion::AngleAxis(dist / ballRadius * Mathf::Rad2Deg, axis) * ball->rotation());
    }
    lastPosition = now;
}

void BallController::FixedUpdate() {
    Rigidbody* body = rb.Get();
    if (!body) return;
    const float dt = Time::fixedDeltaTime;
    const Vector3 facing = transform()->forward() * currentSpeed;
    // Only the horizontal part is replaced, so falling and jumping keep their vertical speed.
    body->SetVelocity(Vector3(facing.x, body->velocity().y, facing.z));
    isGrounded = Physics::Raycast(transform()->position(), Vector3::down(), groundCheckDistance, groundLayer,
                                  QueryTriggerInteraction::Ignore);
    body->AddForce(Vector3::down() * (isGrounded ? groundStickForce : extraGravity), ForceMode::Acceleration);
    // Caps a hard landing, so a fall at -8 becomes -2, while the upward speed of a jump is left
    // alone.
    if (isGrounded && body->velocity().y < -1) {
        const Vector3 v = body->velocity();
        body->SetVelocity(Vector3(v.x, -2, v.z));
    }
    // An extra pull towards the target in the air, on top of StepSpeed: 2.4 per second at the
    // default acceleration.
    if (!isGrounded) currentSpeed = Mathf::MoveTowards(currentSpeed, targetSpeed, 0.3f * acceleration * dt);
}

void BallController::OnCollisionEnter(const Collision& collision) {
    // Only static and kinematic things knock the ball about.
    if (collision.rigidbody && !collision.rigidbody->isKinematic) return;
    if (collision.contacts.empty()) return;
    const ContactPoint& contact = collision.contacts.front();
    React(collision.relativeVelocity.magnitude(), contact.point - transform()->position(), contact.normal);
}

void BallController::React(float impact, Vector3 toContact, Vector3 normal) {
    if (impact < minImpactToReact) return;
    // With the default 0.5, contacts more than 60 degrees off the forward direction are ignored,
    // so backing into a wall has no effect here.
    if (Vector3::Dot(transform()->forward(), toContact.normalized()) < frontCollisionDot) return;
    if (impact > strongImpactThreshold) {
        currentSpeed = 0;
        if (Rigidbody* body = rb.Get()) {
            body->SetVelocity(Vector3(0, body->velocity().y, 0));
            body->AddForce(normal * 3, ForceMode::Impulse);
        }
    } else {
        // An impact from 4 up to and including 8 only slows the ball by default: speed 10 drops to
        // 4.
        currentSpeed *= 0.4f;
    }
}

void BallController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("currentSpeed", currentSpeed);
    t("isGrounded", isGrounded);
    t.Copied(maxSpeed);
    t.Copied(reverseMaxSpeed);
    t.Copied(acceleration);
    t.Copied(drag);
    t.Copied(brakeForce);
    t.Copied(turningSpeed);
    t.Copied(jumpForce);
    t.Copied(jumpCooldown);
    t.Copied(groundCheckDistance);
    t.Copied(groundLayer);
    t.Copied(extraGravity);
    t.Copied(groundStickForce);
    t.Copied(visualMesh);
    t.Copied(ballRadius);
    t.Copied(extraVisualMesh);
    t.Copied(wheelSpinMultiplier);
    t.Copied(minImpactToReact);
    t.Copied(strongImpactThreshold);
    t.Copied(frontCollisionDot);
    t.Copied(targetSpeed);
    t.Copied(rb);
    t.Copied(inputV);
    t.Copied(inputH);
    t.Copied(lastPosition);
    t.Copied(lastJumpTime);
    t.Copied(isReversing);
}
