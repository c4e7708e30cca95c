#pragma once
// An on-screen button held down by a finger (or the mouse): while pressed it holds its
// key code and/or reports axisValue on its axis, so Input::GetKey and the axes see it
// like a key. onButtonDown/onButtonUp run when the first pointer presses and the last
// one lets go. Disabling or hiding the button lets go of everything at once.
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Selectable.h"

class TouchHoldButton : public Selectable {
    TT_COMPONENT(TouchHoldButton)
    void ListFields(FieldTable& t) override;
    TouchHoldButton() = default;

    KeyCode key = KeyCode::None;
    std::string axis;  // empty: no axis
    float axisValue = 1;
    EventList<> onButtonDown;
    EventList<> onButtonUp;

    bool isPressed() const { return !pointers_.empty(); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

  private:
    void Report(bool held);
    std::vector<int> pointers_;
};
