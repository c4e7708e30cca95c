#include "platform/ui/TouchHoldButton.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/input/TouchControls.h"

TouchHoldButton::TouchHoldButton(const TouchHoldButton& other)
    : Selectable(other),
      key(other.key),
      axis(other.axis),
      axisValue(other.axisValue),
      onButtonDown(other.onButtonDown),
      onButtonUp(other.onButtonUp) {}

void TouchHoldButton::DescribeFields(Fields& out) const {
    Selectable::DescribeFields(out);
    out["key"] = KeyCodeName(key);
    out["axis"] = axis;
    out["isPressed"] = isPressed();
}

void TouchHoldButton::Report(bool held) {
    if (key != KeyCode::None) TouchControls::SetKey(this, key, held);
    if (!axis.empty()) TouchControls::SetAxis(this, axis, held ? axisValue : 0.0f);
}

void TouchHoldButton::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable() || std::find(pointers_.begin(), pointers_.end(), data.pointerId) != pointers_.end())
        return;
    pointers_.push_back(data.pointerId);
    if (pointers_.size() > 1) return;
    Report(true);
    onButtonDown.Invoke();
}

void TouchHoldButton::OnPointerUp(PointerEventData& data) {
    Selectable::OnPointerUp(data);
    if (std::erase(pointers_, data.pointerId) == 0 || !pointers_.empty()) return;
    Report(false);
    onButtonUp.Invoke();
}

void TouchHoldButton::OnDisable() {
    const bool wasPressed = isPressed();
    pointers_.clear();
    TouchControls::Release(this);
    if (wasPressed) onButtonUp.Invoke();
    Selectable::OnDisable();
}
