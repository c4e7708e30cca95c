#pragma once
// A marker on scene objects where people gather (bus stops, benches); nothing reads it yet
// but the designers' own layouts.
#include "platform/core/Component.h"

class NPC_Point : public Component {
    TT_COMPONENT(NPC_Point)
};
