#pragma once
// The car's on-screen dashboard: controllerButtons holds the driving buttons (steer, pedals,
// hand brake), shown only while the engine runs.
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"

class CarDashboard : public Behaviour {
    TT_COMPONENT(CarDashboard)
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Copied(controllerButtons);
    }
    Ref<GameObject> controllerButtons;
};
