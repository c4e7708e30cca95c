#pragma once
// A motorbike on two wheel colliders, read straight from the keyboard axes (space brakes), with
// show-only lean, fork and swing-arm travel, squat, dive and a high-speed wobble.
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

class AdvancedBikeController : public Behaviour {
    TT_COMPONENT(AdvancedBikeController)
    void ListFields(FieldTable& t) override;

    Ref<WheelCollider> frontWheel, rearWheel;
    Ref<Transform> frontWheelMesh, rearWheelMesh, visualBody, frontFork, rearSwingarm, handlebar;
    float maxMotorTorque = 900;
    float maxBrakeTorque = 1200;
    float maxSpeed = 220;  // km/h
    float maxSteerAngle = 35;
    float steerReductionSpeed = 120;  // km/h
    float maxLeanAngle = 40;
    float leanSpeed = 6;
    float leanOvershoot = 1.2f;
    float suspensionVisualMultiplier = 1.8f;
    float suspensionSmooth = 0.08f;
    float accelSquatAmount = 3;
    float brakeDiveAmount = 4;
    float highSpeedShakeStart = 120;  // km/h
    float shakeAmount = 0.2f;         // degrees

    Ref<Rigidbody> rb;
    float currentLean = 0, leanVelocity = 0;
    float speed = 0;  // km/h
    float rearSuspensionVisual = 0, frontSuspensionVisual = 0;
    float rearSuspVel = 0, frontSuspVel = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    void Drive(float throttle, bool braking);
    void Steer(float steer, float dt);
    void ShowSuspension(float dt);
    // Smoothed travel of one wheel's show suspension; false with no ground under it.
    bool Travel(const WheelCollider& wheel, float& shown, float& velocity, float dt) const;
};
