/*
 * Turns pointer presses into a held key and axis value. pointers_ holds the ids now pressing, and
 * the button events run only when that list gains its first entry or loses its last.
 */
#include "platform/ui/TouchHoldButton.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/input/TouchControls.h"

void TouchHoldButton::ListFields(FieldTable& t) {
    Selectable::ListFields(t);
    t.Show("key", [this] { return KeyCodeName(key); });
    t("axis", axis);
    t.Show("isPressed", [this] { return isPressed(); });
    t.Copied(key);
    t.Copied(axisValue);
    t.Copied(onButtonDown);
    t.Copied(onButtonUp);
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
    // Further fingers are recorded but report nothing: with ids 1 and 2 down, lifting 1 leaves the
    // button pressed until 2 lifts.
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
    // Read before the list is cleared, so that a press cut short still gets its onButtonUp.
    const bool wasPressed = isPressed();
    pointers_.clear();
    TouchControls::Release(this);
    if (wasPressed) onButtonUp.Invoke();
    Selectable::OnDisable();
}
