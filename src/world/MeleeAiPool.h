#pragma once
// Clears a defeated attacker away: 10 s after its death its object is switched off.
#include "platform/core/Component.h"

class MeleeAiPool : public Behaviour {
    TT_COMPONENT(MeleeAiPool)
    static constexpr float kHideAfterSeconds = 10;

    void OnDead();
    void HideIt();
};
