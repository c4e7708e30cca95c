#pragma once
// A physics-step chase camera that can follow a rolling target along its direction of travel.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class BallCameraFollow : public Behaviour {
    TT_COMPONENT(BallCameraFollow)
    void ListFields(FieldTable& t) override;
    Ref<Transform> target;
    Vector3 offset{0, 4, -7};
    float positionSmoothTime = 0.12f;
    float rotationSmoothTime = 0.1f;
    float lookHeightOffset = 1;
    bool followVelocityDirection = true;
    Vector3 currentVelocity;
    Vector3 lastTargetPosition;

    void Start() override;
    void FixedUpdate() override;
};
