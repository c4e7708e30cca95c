#pragma once
// A screen area that turns finger drags into look movement: each frame's drag (pixels ×
// sensitivity, the mouse's scale) is added to the axes axisX and axisY, so cameras that
// read "Look X"/"Look Y" turn by touch as by the right stick.
#include <string>

#include "platform/math/Vector2.h"
#include "platform/ui/UiEvents.h"

class TouchLookRegion : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IDragHandler,
                        public IInitializePotentialDragHandler {
    TT_COMPONENT(TouchLookRegion)
    TouchLookRegion() = default;
    TouchLookRegion(const TouchLookRegion& other)
        : Behaviour(other), axisX(other.axisX), axisY(other.axisY), sensitivity(other.sensitivity) {}

    std::string axisX = "Look X";
    std::string axisY = "Look Y";
    float sensitivity = 0.1f;

    bool isTouching() const { return touching_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDisable() override { touching_ = false; }

  private:
    int pointer_ = 0;
    bool touching_ = false;
};
