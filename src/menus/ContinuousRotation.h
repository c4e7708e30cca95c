#pragma once
// A slow endless spin about the chosen local axes, for showroom props and reward icons.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

class ContinuousRotation : public Behaviour {
    TT_COMPONENT(ContinuousRotation)
    void ListFields(FieldTable& t) override;
    bool rotateX = true, rotateY = true, rotateZ = true;
    float rotationSpeed = 30;

    void Start() override;

private:
    Routine Spin();
};
