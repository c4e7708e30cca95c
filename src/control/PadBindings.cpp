#include "control/PadBindings.h"

#include "platform/input/Input.h"

void PadBindings::OnEnable() {
    Input::ClearGamepadBindings();
    if (bind) bind();
    active_ = Ref<PadBindings>(this);
}

void PadBindings::OnDisable() {
    // The set switched on in the same step has already put its own layout in.
    if (active_.Get() != this) return;
    Input::ClearGamepadBindings();
    active_ = {};
}
