#pragma once
// An on-screen hold button for one bike control. The bike reads isPressed; when a key is set
// the button also holds it through the touch-controls layer, so anything polling keys sees it.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/UiEvents.h"

namespace Torvane {

class UiButton_Torvane : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    TT_COMPONENT(UiButton_Torvane)
    void ListFields(FieldTable& t) override;
    UiButton_Torvane() = default;

    bool isPressed = false;
    KeyCode key = KeyCode::None;
    EventList<> onButtonDown;
    EventList<> onButtonUp;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    // A button hidden while held (the canvas switched off on dismount) lets go.
    void OnDisable() override;

private:
    void SetPressed(bool pressed);
};

}  // namespace Torvane
