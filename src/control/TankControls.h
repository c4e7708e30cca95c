#pragma once
// The tank canvas's two control styles: a steering wheel or touch buttons, swapped by a button.
#include "platform/core/Component.h"

class TankControls : public Behaviour {
    TT_COMPONENT(TankControls)
    void ListFields(FieldTable& t) override;
    Ref<GameObject> steeringWheel, touchButtons;
    bool useSteeringNow = false;

    void ChangeControls();
};
