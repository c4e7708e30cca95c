/*
 * Drives a car along a path in physics steps while the player shifts it sideways. FixedUpdate
 * advances distanceTravelled, eases currentLaneOffset towards targetLaneOffset, moves the body
 * towards the resulting point and then calls Suspension for the wheel forces. OnEnable sets the
 * distance and both offsets from where the car stands, so it must have its path and pose before it
 * is enabled. Update touches just the visible model. Start has to find a Rigidbody, or FixedUpdate
 * returns at once.
 */
#include "world/TransformCarControllerWithPathFollower.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "world/PathSpot.h"

void TransformCarControllerWithPathFollower::Start() {
    rb_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (rb_) {
        rb_->interpolation = RigidbodyInterpolation::Interpolate;
        // Added to the constraints already set, so those stay; contacts and wheel forces can then
        // neither pitch nor roll the body.
        rb_->constraints = rb_->constraints | RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    }
    if (pathCreator) pathLength = pathCreator->path().length();
    // Seeded at rest: a spring that "was" 0 long would read as a hard compression on the first
    // contact and the damper would slam the car down.
    lastSpringLengths.assign(wheelPoints.size(), suspensionRestLength);
}

void TransformCarControllerWithPathFollower::OnEnable() {
    // Handed over somewhere along the lane, it drives on from there.
    if (!pathCreator) return;
    const PathSpot spot = SpotOnPath(pathCreator->path(), transform()->position(), endOfPathInstruction);
    distanceTravelled = spot.distance;
    // Both offsets start equal, so there is no sideways drift to ease out. A car 3 m to the side
    // with a limit of 2 starts at 2.
    targetLaneOffset = currentLaneOffset = std::clamp(spot.side, -maxLaneOffset, maxLaneOffset);
}

void TransformCarControllerWithPathFollower::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    if (!pathCreator || !rb_ || dt <= 0) return;
    const VertexPath& path = pathCreator->path();
    // The distance is not wrapped here; the path lookups apply endOfPathInstruction to it.
    distanceTravelled += forwardSpeed * dt;
    const Vector3 p = path.GetPointAtDistance(distanceTravelled, endOfPathInstruction);
    const Vector3 d = path.GetDirectionAtDistance(distanceTravelled, endOfPathInstruction);

    const float h = Input::GetAxis("Horizontal");
    // Full steering at 5 m/s and a 0.02 s step moves the target by 0.1 m. With the axis at zero
    // the target stays, so the car keeps its place across the lane.
    targetLaneOffset = std::clamp(targetLaneOffset + h * laneOffsetSpeed * dt, -maxLaneOffset, maxLaneOffset);
    // A 0.02 s step closes a tenth of the remaining offset. The cap at 1 keeps a long step from
    // overshooting the target.
    currentLaneOffset += (targetLaneOffset - currentLaneOffset) * std::min(1.0f, std::max(0.0f, 5 * dt));

    const Vector3 across = Vector3::Cross(Vector3::up(), d);
    // For a path running straight up or down the cross product vanishes and has no direction to
    // normalise; the lane offset is then dropped.
    const Vector3 right = across.magnitude() > 1e-5f ? across.normalized() : Vector3::zero();
    // Asks for half of the remaining gap in a step, so a body 1 m off its target is moved 0.5 m
    // and a jump of the target is smoothed.
    rb_->MovePosition(Vector3::Lerp(rb_->position(), p + right * currentLaneOffset, 0.5f));
    if (d.sqrMagnitude() > 1e-10f) rb_->MoveRotation(Quaternion::LookRotation(d, Vector3::up()));

    Suspension(dt);
    if (pathLength > 0) progress = std::clamp(distanceTravelled / pathLength, 0.0f, 1.0f);
}

void TransformCarControllerWithPathFollower::Suspension(float dt) {
    // Covers wheel points edited after Start: the two lists are indexed together and must have
    // equal length.
    if (lastSpringLengths.size() != wheelPoints.size()) lastSpringLengths.assign(wheelPoints.size(), suspensionRestLength);
    const Vector3 up = transform()->up();
    for (size_t i = 0; i < wheelPoints.size(); ++i) {
        const Vector3 at = transform()->TransformPoint(wheelPoints[i]);
        RaycastHit hit;
        // The ray reaches 0.5 + 0.3 = 0.8 m with the defaults. A wheel with no ground in reach
        // gets no force and keeps its last length.
        if (!Physics::Raycast(at, -up, hit, suspensionRestLength + suspensionTravel, Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore))
            continue;
        const float x = hit.distance;
        // At length 0.4 after 0.45, with a 0.02 s step, the spring gives 0.1 * 20000 = 2000 and
        // the damper 0.05 / 0.02 * 1500 = 3750, together 5750. Past the rest length the spring
        // part turns negative.
        const float force =
            (suspensionRestLength - x) * springStrength + (lastSpringLengths[i] - x) / dt * damperStrength;
        lastSpringLengths[i] = x;
        rb_->AddForceAtPosition(up * force, at);
    }
}

void TransformCarControllerWithPathFollower::Update() {
    const float dt = Time::deltaTime;
    if (!carModel || dt <= 0) return;
    // The body leans about its length (our models face along z); about its width it would nod.
    const Quaternion lean = Quaternion::Euler(0, 0, -maxTiltAngle * Input::GetAxis("Horizontal"));
    // The share of the turn grows with frame time, about 0.08 at 60 frames a second, and is capped
    // so that a long frame ends exactly at the lean.
    carModel->SetLocalRotation(
        Quaternion::Slerp(carModel->localRotation(), lean, std::clamp(dt * visualLerpSpeed, 0.0f, 1.0f)));
}

void TransformCarControllerWithPathFollower::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("forwardSpeed", forwardSpeed);
    t.Show("distanceTravelled", distanceTravelled);
    t.Show("targetLaneOffset", targetLaneOffset);
    t.Show("currentLaneOffset", currentLaneOffset);
    t.Show("progress", progress);
    t.Copied(pathCreator);
    t.Copied(endOfPathInstruction);
    t("maxLaneOffset", maxLaneOffset);
    t("laneOffsetSpeed", laneOffsetSpeed);
    t.Copied(wheelPoints);
    t("suspensionRestLength", suspensionRestLength);
    t("suspensionTravel", suspensionTravel);
    t("springStrength", springStrength);
    t("damperStrength", damperStrength);
    t.Copied(carModel);
    t.Copied(maxTiltAngle);
    t.Copied(visualLerpSpeed);
}
