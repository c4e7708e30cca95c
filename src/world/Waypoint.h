#pragma once
// A marker a path was drawn through: seen while the route is laid out, hidden in play.
#include "platform/core/Component.h"

class Waypoint : public Behaviour {
    TT_COMPONENT(Waypoint)
    void Start() override;
};
