#pragma once
// An on-screen stick: a finger pressed on it and dragged moves `handle` up to `radius`
// from the centre; the offset (−1..1 per axis, past deadZone) is reported as analog
// values on horizontalAxis and verticalAxis. Lifting the finger (or hiding the stick)
// recentres it.
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

class TouchJoystick : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IDragHandler,
                      public IInitializePotentialDragHandler {
    TT_COMPONENT(TouchJoystick)
    void ListFields(FieldTable& t) override;
    TouchJoystick() = default;

    Ref<RectTransform> handle;
    float radius = 0;  // canvas units; 0: half the smaller side of the stick
    float deadZone = 0.1f;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    Vector2 value() const { return value_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDisable() override;

  private:
    void Follow(Vector2 screenPoint);
    void Recentre();
    Vector2 value_;
    int pointer_ = 0;
    bool held_ = false;
};
