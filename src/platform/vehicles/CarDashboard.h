#pragma once
// The car's on-screen dashboard: controllerButtons holds the driving buttons (steer, pedals,
// hand brake), shown only while the engine runs.
#include "platform/core/Component.h"

class CarDashboard : public Behaviour {
    TT_COMPONENT(CarDashboard)
    Ref<GameObject> controllerButtons;
};
