/*
 * Drives a bike as a single body: Update samples the input axes and leans the visual, and
 * FixedUpdate turns the stored input into forces and rotations. Suspend has to run first, since it
 * sets isGrounded, which decides between grip with downforce and air control later in the same
 * step. Drive and Steer act in the air as well. AfterStep runs last, which lets the road-bound
 * bike clamp the position after the forces and turns have been applied.
 */
#include "bike/RaySuspendedBike.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"

void RaySuspendedBike::Update() {
    moveInput = Input::GetAxis("Vertical");
    steerInput = Input::GetAxis("Horizontal");
    if (bikeVisual) {
        const Quaternion lean = Quaternion::Euler(0, 0, -maxLeanAngle * steerInput);
        // The lean closes a share of the gap each frame: at leanSpeed 5 and 60 frames per second,
        // about a twelfth.
        bikeVisual->SetLocalRotation(Quaternion::Lerp(bikeVisual->localRotation(), lean, leanSpeed * Time::deltaTime));
    }
}

void RaySuspendedBike::FixedUpdate() {
    if (!rb) return;
    const float dt = Time::fixedDeltaTime;
    Suspend(dt);
    Drive();
    Steer(dt);
    const Vector3 up = transform()->up();
    if (isGrounded) {
        Vector3 local = transform()->InverseTransformDirection(rb->velocity());
        // Only sideways speed is damped, in the body's own space. With the default grip and a 0.02
        // s step the divisor is 1.1, so about 9% of the slide goes each step, and the division
        // cannot flip its sign.
        local.x /= 1 + lateralGrip * dt;
        rb->SetVelocity(transform()->TransformDirection(local));
        rb->AddForce(-up * downforce * rb->velocity().magnitude());
    } else {
        rb->AddTorque(up * steerInput * airControlTorque);
    }
    AfterStep();
}

void RaySuspendedBike::Suspend(float dt) {
    const Vector3 up = transform()->up();
    isGrounded = Physics::Raycast(transform()->position(), -up, groundHit, suspensionDistance, groundLayer,
                                  QueryTriggerInteraction::Ignore);
    if (!isGrounded) return;
    // Runs from 0 at full reach to 1 at no distance. A hit at 0.9 of 1.2 gives 0.25, so a push of
    // 2000 at the default strength, less 150 for each m/s the body is rising; sinking adds to it.
    const float compression = (suspensionDistance - groundHit.distance) / suspensionDistance;
    rb->AddForce(up * (compression * suspensionStrength - suspensionDamping * Vector3::Dot(rb->velocity(), up)));
    const Quaternion aligned = Quaternion::FromToRotation(up, groundHit.normal) * rb->rotation();
    rb->SetRotation(Quaternion::Slerp(rb->rotation(), aligned, dt * 10));
}

// maxSpeed limits forward throttle only, and it is compared with the whole velocity, including
// sideways and vertical motion. Negative input makes the reverse push point backwards.
void RaySuspendedBike::Drive() {
    const Vector3 forward = transform()->forward();
    if (moveInput > 0 && rb->velocity().magnitude() < maxSpeed)
        rb->AddForce(forward * moveInput * acceleration, ForceMode::Acceleration);
    else if (moveInput < 0)
        rb->AddForce(forward * moveInput * ReversePush(), ForceMode::Acceleration);
}

void RaySuspendedBike::Steer(float dt) {
    // Half the turn rate at top speed with the default reduction.
    const float speedShare = maxSpeed > 0 ? Mathf::Clamp01(rb->velocity().magnitude() / maxSpeed) : 1.0f;
    // At the defaults and full steer, a 0.02 s step turns 2.4 degrees at standstill, 1.8 at half
    // of maxSpeed and 1.2 at maxSpeed.
    const float degrees =
        dt * steerInput * turnSpeed * TurnMultiplier() * (1 + (highSpeedSteerReduction - 1) * speedShare);
    rb->SetRotation(rb->rotation() * Quaternion::AngleAxis(degrees, Vector3::up()));
}

void RaySuspendedBike::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("isGrounded", isGrounded);
    t.Show("speed", [this] { return rb ? rb->velocity().magnitude() : 0.0f; });
    t.Copied(rb);
    t.Copied(bikeVisual);
    t.Copied(groundLayer);
    t.Copied(acceleration);
    t.Copied(maxSpeed);
    t.Copied(brakeForce);
    t.Copied(turnSpeed);
    t.Copied(highSpeedSteerReduction);
    t.Copied(lateralGrip);
    t.Copied(suspensionDistance);
    t.Copied(suspensionStrength);
    t.Copied(suspensionDamping);
    t.Copied(downforce);
    t.Copied(airControlTorque);
    t.Copied(maxLeanAngle);
    t.Copied(leanSpeed);
    t.Copied(moveInput);
    t.Copied(steerInput);
    t.Copied(groundHit);
}

// If either tagged marker is missing, the boundaries and halfRoadWidth all keep their earlier
// values.
void RushHourBikeController::Start() {
    GameObject* left = GameObject::FindWithTag("RoadLeft");
    GameObject* right = GameObject::FindWithTag("RoadRight");
    if (!left || !right) return;
    leftBoundary = left->transform()->position();
    rightBoundary = right->transform()->position();
    halfRoadWidth = Vector3::Distance(leftBoundary, rightBoundary) / 2;
}

// Clamps world x alone, so it suits a road running along z. Markers at x -4 and 6, level with each
// other, give centre 1 and half width 5, hence the range -4 to 6. Velocity is left untouched.
void RushHourBikeController::AfterStep() {
    const float centre = (leftBoundary.x + rightBoundary.x) / 2;
    Vector3 p = rb->position();
    const float clamped = Mathf::Clamp(p.x, centre - halfRoadWidth, centre + halfRoadWidth);
    if (clamped == p.x) return;
    p.x = clamped;
    rb->SetPosition(p);
}

void RushHourBikeController::ListFields(FieldTable& t) {
    RaySuspendedBike::ListFields(t);
    t.Copied(roadBoundLayer);
    t.Copied(turnSpeedMultiplier);
    t.Copied(leftBoundary);
    t.Copied(rightBoundary);
    t.Copied(halfRoadWidth);
}
