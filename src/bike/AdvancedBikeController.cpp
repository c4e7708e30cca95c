/*
 * Turns keyboard throttle, steering and brake input into wheel torques and a steer angle on each
 * physics step, then poses the visible parts to match. Speed is measured first, because the torque
 * cut-off, the steering lock and the wobble all depend on it. Lean and suspension travel are
 * smoothed, so their values and rates of change persist in fields between steps.
 */
#include "bike/AdvancedBikeController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

void AdvancedBikeController::Start() {
    rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    // Low and a little back, so it neither flips on the brakes nor loops on the throttle.
    if (rb) rb->SetCenterOfMass(Vector3(0, -0.6f, -0.2f));
}

void AdvancedBikeController::FixedUpdate() {
    // The helpers below dereference both wheels unchecked, so this guard must stay ahead of them;
    // the show parts are optional and tested where used.
    if (!rb || !frontWheel || !rearWheel) return;
    const float dt = Time::fixedDeltaTime;
    // Full velocity length, sideways and vertical motion included, so it is never negative and
    // doesn't tell forwards from backwards.
    speed = rb->velocity().magnitude() * 3.6f;
    const float throttle = Input::GetAxis("Vertical");
    const float steer = Input::GetAxis("Horizontal");
    const bool braking = Input::GetKey(KeyCode::Space);
    Drive(throttle, braking);
    Steer(steer, dt);
    ShowSuspension(dt);
    // Weight transfer: the body squats on the throttle and dives on the brakes.
    const float pitch = (throttle > 0 ? -accelSquatAmount : 0.0f) + (braking ? brakeDiveAmount : 0.0f);
    if (visualBody)
        visualBody->SetLocalRotation(visualBody->localRotation() * Quaternion::Euler(pitch * dt, 0, 0));
    // Steer has just set this rotation afresh, so the wobble is an offset on the current steer
    // angle and doesn't build up. At 40 radians a second it swings about six times a second.
    if (handlebar && speed > highSpeedShakeStart) {
        const float wobble = std::sin(static_cast<float>(Time::time) * 40) * shakeAmount;
        handlebar->SetLocalRotation(handlebar->localRotation() * Quaternion::Euler(0, wobble, 0));
    }
}

void AdvancedBikeController::Drive(float throttle, bool braking) {
    // At maxSpeed the motor torque drops to zero for either throttle direction; the brakes work
    // independently of it. With the default 1200, braking puts 1200 on the front wheel and 720 on
    // the rear.
    rearWheel->motorTorque = speed < maxSpeed ? maxMotorTorque * throttle : 0.0f;
    frontWheel->brakeTorque = braking ? maxBrakeTorque : 0.0f;
    rearWheel->brakeTorque = braking ? 0.6f * maxBrakeTorque : 0.0f;
}

void AdvancedBikeController::Steer(float steer, float dt) {
    // Half the lock at steerReductionSpeed and above.
    const float share = steerReductionSpeed > 0 ? Mathf::Clamp01(speed / steerReductionSpeed) : 1.0f;
    // With the defaults at 60 km/h, share is 0.5 and full steer gives 35 - 17.5 * 0.5 = 26.25
    // degrees; from 120 km/h it stays at 17.5.
    const float angle = (maxSteerAngle + (0.5f * maxSteerAngle - maxSteerAngle) * share) * steer;
    frontWheel->steerAngle = angle;
    if (handlebar) handlebar->SetLocalRotation(Quaternion::Euler(0, angle, 0));
    // The inverse of leanSpeed is the smoothing time, about 0.17 s at 6. Full steer aims for 40 *
    // 1.2 = 48 degrees, with the sign opposite to the steer.
    const float smoothTime = leanSpeed > 0 ? 1 / leanSpeed : 0.0f;
    currentLean = Mathf::SmoothDamp(currentLean, maxLeanAngle * -steer * leanOvershoot, leanVelocity, smoothTime,
                                    Mathf::Infinity, dt);
    if (visualBody) visualBody->SetLocalRotation(Quaternion::Euler(0, 0, currentLean));
    Vector3 p;
    Quaternion q;
    if (frontWheelMesh) {
        frontWheel->GetWorldPose(p, q);
        frontWheelMesh->SetPositionAndRotation(p, q);
    }
    if (rearWheelMesh) {
        rearWheel->GetWorldPose(p, q);
        rearWheelMesh->SetPositionAndRotation(p, q);
    }
}

bool AdvancedBikeController::Travel(const WheelCollider& wheel, float& shown, float& velocity, float dt) const {
    WheelHit hit;
    if (!wheel.GetGroundHit(hit)) return false;
    // A spring without stiffness has no travel to show (and nothing to divide by).
    const float stiffness = wheel.suspensionSpring.spring;
    if (stiffness == 0) return false;
    // More load means less travel: a force of half the stiffness gives 1.8 * 0.5 = 0.9, an
    // unloaded wheel 1.8.
    const float target = suspensionVisualMultiplier * (1 - hit.force / stiffness);
    shown = Mathf::SmoothDamp(shown, target, velocity, suspensionSmooth, Mathf::Infinity, dt);
    return true;
}

void AdvancedBikeController::ShowSuspension(float dt) {
    // Travel comes first in the test so its smoothing advances even without a swing arm. When it
    // returns false, the stored travel and the part's pose stay as they were.
    if (Travel(*rearWheel, rearSuspensionVisual, rearSuspVel, dt) && rearSwingarm)
        rearSwingarm->SetLocalRotation(Quaternion::Euler(rearSuspensionVisual * 10, 0, 0));
    if (Travel(*frontWheel, frontSuspensionVisual, frontSuspVel, dt) && frontFork) {
        Vector3 p = frontFork->localPosition();
        // Only the height is replaced, so the fork keeps its own x and z; a travel of 0.9 puts it
        // at -0.18.
        p.y = -0.2f * frontSuspensionVisual;
        frontFork->SetLocalPosition(p);
    }
}

void AdvancedBikeController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("speed", speed);
    t("currentLean", currentLean);
    t.Copied(frontWheel);
    t.Copied(rearWheel);
    t.Copied(frontWheelMesh);
    t.Copied(rearWheelMesh);
    t.Copied(visualBody);
    t.Copied(frontFork);
    t.Copied(rearSwingarm);
    t.Copied(handlebar);
    t.Copied(maxMotorTorque);
    t.Copied(maxBrakeTorque);
    t.Copied(maxSpeed);
    t.Copied(maxSteerAngle);
    t.Copied(steerReductionSpeed);
    t.Copied(maxLeanAngle);
    t.Copied(leanSpeed);
    t.Copied(leanOvershoot);
    t.Copied(suspensionVisualMultiplier);
    t.Copied(suspensionSmooth);
    t.Copied(accelSquatAmount);
    t.Copied(brakeDiveAmount);
    t.Copied(highSpeedShakeStart);
    t.Copied(shakeAmount);
    t.Copied(rb);
    t.Copied(leanVelocity);
    t.Copied(rearSuspensionVisual);
    t.Copied(frontSuspensionVisual);
    t.Copied(rearSuspVel);
    t.Copied(frontSuspVel);
}
