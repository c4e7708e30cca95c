#pragma once
// A preview model the player turns with a sideways drag; left alone for a while, it turns back
// to its first pose.
#include "control/TouchRegionInput.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

class ObjectRotation : public Behaviour {
    TT_COMPONENT(ObjectRotation)
    void ListFields(FieldTable& t) override;
    float rotationSpeed = 100;
    float returnSpeed = 2;
    float idleTimeToReturn = 4;
    float inputX = 0;
    Quaternion initialRotation;
    float lastInputTime = 0;
    Ref<TouchRegionInput> TouchRegion;

    void Start() override;
    void Update() override;
    void SetInput(float horizontalInput) { inputX = horizontalInput; }
    void SetCurrentAsInitial() { initialRotation = transform()->rotation(); }
};
