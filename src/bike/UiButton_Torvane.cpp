#include "bike/UiButton_Torvane.h"

#include <nlohmann/json.hpp>

#include "platform/input/TouchControls.h"

namespace Torvane {

UiButton_Torvane::UiButton_Torvane(const UiButton_Torvane& other)
    : Behaviour(other), key(other.key), onButtonDown(other.onButtonDown), onButtonUp(other.onButtonUp) {}

void UiButton_Torvane::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["isPressed"] = isPressed;
    out["key"] = KeyCodeName(key);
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
    if (!isPressed) return;
    SetPressed(false);
    onButtonUp.Invoke();
}

void UiButton_Torvane::SetPressed(bool pressed) {
    isPressed = pressed;
    if (key != KeyCode::None) TouchControls::SetKey(this, key, pressed);
}

}  // namespace Torvane
