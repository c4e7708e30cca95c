#pragma once
// A camera easing towards whatever the gameplay manager reports as the current player.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class SmoothFollower : public Behaviour {
    TT_COMPONENT(SmoothFollower)
    void ListFields(FieldTable& t) override;
    float positionSmoothSpeed = 5;
    float rotationSmoothSpeed = 5;
    Vector3 positionOffset;
    Ref<Transform> target;

    void LateUpdate() override;
};
