#pragma once
// Turns a preview stand slowly so the item on it is seen from every side.
#include "platform/core/Component.h"

class MenuTurntable : public Behaviour {
    TT_COMPONENT(MenuTurntable)
    void ListFields(FieldTable& t) override;
    float degreesPerSecond = 20;

    void Update() override;
};
