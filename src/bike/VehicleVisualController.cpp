/*
 * Animates a car model from its follower's speed and the horizontal input axis. Start records the
 * rest pose of the body and wheels, and Update turns the speed into a ratio and a relative
 * acceleration that SpinWheels, Bounce and Lean consume. Each pose is rebuilt from the rest pose
 * plus an eased offset, so nothing drifts. Start must run first, since it fills the wheel arrays,
 * which share one index.
 */
#include "bike/VehicleVisualController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "world/PathFollowerVehicle.h"

void VehicleVisualController::Start() {
    if (body) {
        originalBodyPos_ = body->localPosition();
        originalBodyRot_ = body->localRotation();
    }
    allWheels_ = frontWheels;
    allWheels_.insert(allWheels_.end(), rearWheels.begin(), rearWheels.end());
    originalWheelRot_.clear();
    // A missing wheel still gets an entry, which keeps the rotations and angles aligned with
    // allWheels_.
    for (const auto& w : allWheels_) originalWheelRot_.push_back(w ? w->localRotation() : Quaternion::identity());
    wheelSpinAngles_.assign(allWheels_.size(), 0);
    lastSpeed = vehicleController ? vehicleController->forwardSpeed : 0;
}

void VehicleVisualController::Update() {
    const float dt = Time::deltaTime;
    // A paused frame has no time: the speed change over it would divide by zero.
    if (!vehicleController || dt <= 0) return;
    const PathFollowerVehicle& v = *vehicleController;
    const float s = v.forwardSpeed;
    // A maxSpeed of zero or less counts as full speed, and reversing clamps to 0, which removes
    // the wave and the steering lean.
    const float ratio = v.maxSpeed > 0 ? std::clamp(s / v.maxSpeed, 0.0f, 1.0f) : 1.0f;
    // Acceleration as a share of the vehicle's own: going from 10 to 10.1 in 0.02 s with
    // acceleration 5 gives 0.1 / 0.02 / 5 = 1.
    const float accel = v.acceleration != 0 ? (s - lastSpeed) / dt / v.acceleration : 0;
    const float h = Input::GetAxis("Horizontal");
    SpinWheels(dt, s);
    if (body) {
        Bounce(dt, ratio, accel, h);
        Lean(dt, ratio, accel, h);
    }
    // Stored only after accel has used the old value; a skipped frame leaves it untouched.
    lastSpeed = s;
}

void VehicleVisualController::SpinWheels(float dt, float speed) {
    // Distance over circumference: radius 0.35 gives about 2.2, so speed 10 for 0.02 s turns the
    // wheel about 33 degrees. The 0.01 floor prevents division by zero.
    const float degrees = dt * speed / (std::max(wheelRadius, 0.01f) * 2 * Mathf::PI) * 360;
    for (size_t i = 0; i < allWheels_.size(); ++i) {
        if (!allWheels_[i]) continue;
        // Wrapping keeps the angle small, so float precision holds on long drives; reversing gives
        // negative angles.
        wheelSpinAngles_[i] = std::fmod(wheelSpinAngles_[i] + degrees, 360.0f);
        allWheels_[i]->SetLocalRotation(originalWheelRot_[i] * Quaternion::Euler(wheelSpinAngles_[i], 0, 0));
    }
}

void VehicleVisualController::Bounce(float dt, float ratio, float accel, float h) {
    const float a = std::clamp(accel, -1.0f, 1.0f);
    const float bounce = a > 0 ? accelBounce : brakeBounce;
    const float wave = ratio * suspensionAmount * std::sin(static_cast<float>(Time::time) * suspensionSpeed);
    // Covers a share of the remaining gap: 0.02 s at suspensionSpeed 5 moves a tenth of the way.
    // The clamp stops a long frame from overshooting.
    suspensionOffset = Mathf::Lerp(suspensionOffset, wave + a * bounce, std::clamp(dt * suspensionSpeed, 0.0f, 1.0f));
    body->SetLocalPosition(originalBodyPos_ + Vector3::up() * suspensionOffset +
                           Vector3::right() * (ratio * h * steerBounce));
}

void VehicleVisualController::Lean(float dt, float ratio, float accel, float h) {
    const float t = std::clamp(dt * weightTransferSpeed, 0.0f, 1.0f);
    // The nose lifts under acceleration and dips under braking.
    currentPitch = Mathf::Lerp(currentPitch, maxPitchAngle * -std::clamp(accel, -1.0f, 1.0f), t);
    currentRoll = Mathf::Lerp(currentRoll, ratio * maxRollAngle * -h, t);
    // With yaw switched off the angle drops straight to 0 instead of easing back.
    currentYaw = enableYaw ? Mathf::Lerp(currentYaw, ratio * h * maxYawAngle, std::clamp(dt * yawSpeed, 0.0f, 1.0f))
                           : 0;
    body->SetLocalRotation(originalBodyRot_ * Quaternion::Euler(currentPitch, currentYaw, currentRoll));
}

void VehicleVisualController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("suspensionOffset", suspensionOffset);
    t.Show("currentPitch", currentPitch);
    t.Show("currentRoll", currentRoll);
    t.Show("lastSpeed", lastSpeed);
    t.Copied(frontWheels);
    t.Copied(rearWheels);
    t.Copied(wheelRadius);
    t.Copied(body);
    t.Copied(suspensionAmount);
    t.Copied(suspensionSpeed);
    t.Copied(accelBounce);
    t.Copied(brakeBounce);
    t.Copied(steerBounce);
    t.Copied(maxPitchAngle);
    t.Copied(maxRollAngle);
    t.Copied(weightTransferSpeed);
    t.Copied(enableYaw);
    t.Copied(maxYawAngle);
    t.Copied(yawSpeed);
    t.Copied(vehicleController);
}
