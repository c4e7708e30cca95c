/*
 * Turns pointer events into one held state. Press, release and disable each go through SetPressed
 * first and raise their event afterwards, so a listener already sees the new flag and key.
 */
#include "bike/UiButton_Torvane.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/input/TouchControls.h"

namespace Torvane {

void UiButton_Torvane::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("isPressed", isPressed);
    t.Show("key", [this] { return KeyCodeName(key); });
    t.Copied(key);
    t.Copied(onButtonDown);
    t.Copied(onButtonUp);
}

void UiButton_Torvane::OnPointerDown(PointerEventData&) {
    SetPressed(true);
    onButtonDown.Invoke();
}

void UiButton_Torvane::OnPointerUp(PointerEventData&) {
    SetPressed(false);
    onButtonUp.Invoke();
}

void UiButton_Torvane::OnDisable() {
    // Hiding an idle button must not raise onButtonUp without a matching press.
    if (!isPressed) return;
    SetPressed(false);
    onButtonUp.Invoke();
}

void UiButton_Torvane::SetPressed(bool pressed) {
    isPressed = pressed;
    if (key != KeyCode::None) TouchControls::SetKey(this, key, pressed);
}

}  // namespace Torvane
