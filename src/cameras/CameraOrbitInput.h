#pragma once
// A drag region that measures how far the pointer moved: `delta()` is this frame's movement in
// pixels times sensitivity, zero in frames without movement. A drag starts inside inputRegion
// (anywhere on this object without one) and belongs to the pointer that started it.
#include "control/PointerDrag.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

class CameraOrbitInput : public Behaviour,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IDragHandler,
                         public IInitializePotentialDragHandler {
    TT_COMPONENT(CameraOrbitInput)
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Copied(inputRegion);
        t.Copied(sensitivity);
    }
    CameraOrbitInput() = default;

    Ref<RectTransform> inputRegion;
    float sensitivity = 1;

    Vector2 delta() const { return drag_.step() * sensitivity; }
    bool isDragging() const { return drag_.active(); }

    void OnPointerDown(PointerEventData& data) override {
        if (!inputRegion || inputRegion->ScreenRect().Contains(data.position)) drag_.Begin(data);
    }
    void OnDrag(PointerEventData& data) override { drag_.Move(data); }
    void OnPointerUp(PointerEventData& data) override { drag_.End(data); }
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnDisable() override { drag_.Cancel(); }

private:
    PointerDrag drag_;
};
