#pragma once
// Life on the model of a path-driven car: its wheels spin with its speed, the body bobs on
// its springs at speed, squats and dives as it speeds up and brakes, and leans into steering.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class PathFollowerVehicle;

class VehicleVisualController : public Behaviour {
    TT_COMPONENT(VehicleVisualController)
    void ListFields(FieldTable& t) override;
    VehicleVisualController() = default;

    std::vector<Ref<Transform>> frontWheels, rearWheels;
    float wheelRadius = 0.35f;
    Ref<Transform> body;
    float suspensionAmount = 0.1f;
    float suspensionSpeed = 5;
    float accelBounce = 0.05f;
    float brakeBounce = 0.08f;
    float steerBounce = 0.05f;
    float maxPitchAngle = 8;
    float maxRollAngle = 10;
    float weightTransferSpeed = 4;
    bool enableYaw = false;
    float maxYawAngle = 5;
    float yawSpeed = 3;
    Ref<PathFollowerVehicle> vehicleController;

    float suspensionOffset = 0, currentPitch = 0, currentRoll = 0, currentYaw = 0, lastSpeed = 0;

    void Start() override;
    void Update() override;

private:
    void SpinWheels(float dt, float speed);
    void Bounce(float dt, float ratio, float accel, float h);
    void Lean(float dt, float ratio, float accel, float h);

    Vector3 originalBodyPos_;
    Quaternion originalBodyRot_;
    std::vector<Ref<Transform>> allWheels_;
    std::vector<Quaternion> originalWheelRot_;
    std::vector<float> wheelSpinAngles_;
};
