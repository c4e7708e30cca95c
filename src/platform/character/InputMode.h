#pragma once
// The walking player's input mode, on an object named "InputMode" that the gameplay manager
// finds by name and hides while the player drives. It tells touch from keyboard-and-mouse and
// gamepad by the last device used and shows the on-screen walking controls while it is active
// (always, or only in touch mode with touchControlsOnlyForTouch).
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

enum class InputDevice { KeyboardMouse, Touch, Gamepad };

class InputMode : public Behaviour {
    TT_COMPONENT(InputMode)
    void ListFields(FieldTable& t) override;
    static constexpr const char* kObjectName = "InputMode";

    Ref<GameObject> touchControls;          // the walking canvas (stick, look region, buttons)
    bool touchControlsOnlyForTouch = false;

    void OnEnable() override { Show(); }
    void OnDisable() override;
    void Update() override;

    InputDevice current() const { return current_; }
    // A new "InputMode" object holding the component.
    static InputMode* Create(Transform* parent = nullptr);

private:
    void Show();
    InputDevice current_ = InputDevice::KeyboardMouse;
};
