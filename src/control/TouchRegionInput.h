#pragma once
// A screen region for looking around by touch: a drag that starts inside `inputArea` becomes a
// look delta (pixels over sensitivity) for the frame it moved in. Cameras read DeltaX/DeltaY;
// with feedLookAxes the delta also goes to the "Look X"/"Look Y" axes, which the walking camera
// reads. The mouse is pointer 0, fingers follow.
#include "control/PointerDrag.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

class TouchRegionInput : public Behaviour,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IDragHandler,
                         public IInitializePotentialDragHandler {
    TT_COMPONENT(TouchRegionInput)
    void ListFields(FieldTable& t) override;
    TouchRegionInput() = default;

    Ref<RectTransform> inputArea;  // its own rectangle when unset
    float sensitivityX = 10, sensitivityY = 10;
    bool feedLookAxes = false;

    float DeltaX() const;
    float DeltaY() const;
    bool isTouching() const { return drag_.active(); }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnDisable() override { drag_.Cancel(); }

private:
    // A sensitivity that cannot divide is reported once and read as the default.
    float Divisor(float sensitivity) const;

    PointerDrag drag_;
    mutable bool warned_ = false;
};
