#pragma once
// One control set's gamepad layout, in force while its on-screen controls are up: `bind`
// makes pad buttons and triggers hold the keys the set's keyboard controls read (the sticks
// already drive the movement axes). Switching sets swaps the layouts, so the bike's wheelie
// button is not the walker's run.
#include <functional>

#include "platform/core/Component.h"

class PadBindings : public Behaviour {
    TT_COMPONENT(PadBindings)
    std::function<void()> bind;

    void OnEnable() override;
    void OnDisable() override;

    static PadBindings* active() { return active_.Get(); }

private:
    static inline Ref<PadBindings> active_;
};
