/*
 * Forwards the engine's frame start to the static Input, using unscaled time.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

InputSystem::InputSystem() {
    Input::Reset();
}

void InputSystem::BeginFrame() {
    Input::BeginFrame(Time::unscaledDeltaTime);
}
