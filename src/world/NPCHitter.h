#pragma once
// Leaves its parent when it starts and stands on its own at the root of the scene (a
// pedestrian's hit trigger that must not ride a pooled parent's transform).
#include "platform/core/Component.h"

class NPCHitter : public Behaviour {
    TT_COMPONENT(NPCHitter)
    void Start() override;
};
