/*
 * Watches the input devices each frame and remembers the last one used. Only a change of device,
 * or enabling the component, re-evaluates whether the touch controls are shown; disabling it hides
 * them.
 */
#include "platform/character/InputMode.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

InputMode* InputMode::Create(Transform* parent) {
    return GameObject::Create(kObjectName, parent)->AddComponent<InputMode>();
}

void InputMode::Show() {
    if (touchControls)
        touchControls->SetActive(!touchControlsOnlyForTouch || current_ == InputDevice::Touch);
}

void InputMode::OnDisable() {
    if (touchControls) touchControls->SetActive(false);
}

void InputMode::Update() {
    InputDevice seen = current_;
    bool fingers = false;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (!Input::GetTouch(i).fromMouse) fingers = true;
    // Fingers are tested first because touch drags also move the look axes, which would otherwise
    // pass for a stick when a gamepad is connected. With no input at all, the current device
    // stays.
    if (fingers) seen = InputDevice::Touch;
    else if (Mathf::Abs(Input::GetAxisRaw("Look X")) + Mathf::Abs(Input::GetAxisRaw("Look Y")) > 0.5f &&
             Input::gamepadCount() > 0)
        seen = InputDevice::Gamepad;
    else if (Input::anyKeyDown() || Input::mouseDelta().sqrMagnitude() > 4)
        seen = InputDevice::KeyboardMouse;
    if (seen == current_) return;
    current_ = seen;
    Show();
}

void InputMode::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(touchControls);
    t.Copied(touchControlsOnlyForTouch);
}
