/*
 * Measures four riding goals from per-frame readings. The two distance goals add up the steps
 * between positions, dropping steps too long to have been ridden; the two timed goals add up frame
 * time and start over at zero once their condition fails. Initialize must come first, since it
 * clears the running state and gives the distance goals their starting position.
 */
#include "gameplay/Challenges.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

void Challenge::Complete() {
    isCompleted_ = true;
    Debug::Log("Challenge Completed: " + challengeName);
}

namespace {
// The step from the last position, or zero for one no ride can make in a frame.
float RiddenStep(Vector3 from, Vector3 to, float deltaTime) {
    // At 0.02 s a frame the limit is 100 * 0.02 = 2 metres: a 1.5 metre step counts, a 5 metre one
    // gives 0.
    const float step = Vector3::Distance(from, to);
    return step > kFastestRide * deltaTime ? 0.0f : step;
}
}  // namespace

void DistanceChallenge::Initialize(const RideReading& player) {
    traveledDistance = 0;
    lastPosition = player.position;
    Restart();
}

void DistanceChallenge::UpdateChallenge(const RideReading& player, float deltaTime) {
    if (isCompleted()) return;
    traveledDistance += RiddenStep(lastPosition, player.position, deltaTime);
    lastPosition = player.position;
    if (traveledDistance >= targetDistance) Complete();
}

float DistanceChallenge::GetProgress() const {
    return targetDistance > 0 ? Mathf::Clamp01(traveledDistance / targetDistance) : 1.0f;
}

std::string DistanceChallenge::GetProgressText() const {
    return std::to_string(static_cast<long>(traveledDistance)) + "/" + std::to_string(static_cast<long>(targetDistance)) +
           " m";
}

void OppositeDirectionChallenge::Initialize(const RideReading& player) {
    traveledDistance = 0;
    lastPosition = player.position;
    Restart();
}

void OppositeDirectionChallenge::UpdateChallenge(const RideReading& player, float deltaTime) {
    if (isCompleted()) return;
    // A near-zero velocity has no useful direction; the zero vector gives a dot product of 0, so
    // standing still does not count as backwards.
    const Vector3 moving = player.velocity.magnitude() > 0.00001f ? player.velocity.normalized() : Vector3::zero();
    // More than 120 degrees away from where the vehicle points.
    if (Vector3::Dot(moving, player.facing.normalized()) < -0.5f) {
        traveledDistance += RiddenStep(lastPosition, player.position, deltaTime);
        if (traveledDistance >= targetDistance) Complete();
    }
    // Updated outside the test, so that forward travel is not added to the first backward step.
    lastPosition = player.position;
}

void SpeedDurationChallenge::Initialize(const RideReading&) {
    timer = 0;
    Restart();
}

void SpeedDurationChallenge::UpdateChallenge(const RideReading& player, float deltaTime) {
    if (isCompleted()) return;
    if (player.velocity.magnitude() > targetSpeed) {
        timer += deltaTime;
        if (timer >= requiredTime) Complete();
    } else {
        timer = 0;
    }
}

void WheelieChallenge::Initialize(const RideReading&) {
    timer = 0;
    Restart();
}

void WheelieChallenge::UpdateChallenge(const RideReading& player, float deltaTime) {
    if (isCompleted()) return;
    // Both ends are excluded: 45 counts, while 20, 70 and 315 (nose down) reset the timer.
    if (player.pitch > 20 && player.pitch < 70) {
        timer += deltaTime;
        if (timer >= requiredTime) Complete();
    } else {
        timer = 0;
    }
}
