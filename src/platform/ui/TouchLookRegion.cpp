/*
 * Lets one pointer at a time claim the region and adds its scaled drag to two axes; other pointers
 * are ignored until it lifts or the region is disabled.
 */
#include "platform/ui/TouchLookRegion.h"

#include "platform/input/TouchControls.h"

void TouchLookRegion::OnPointerDown(PointerEventData& data) {
    if (touching_) return;
    touching_ = true;
    pointer_ = data.pointerId;
}

void TouchLookRegion::OnDrag(PointerEventData& data) {
    if (!touching_ || data.pointerId != pointer_) return;
    // A 20 pixel drag at sensitivity 0.1 adds 2.
    TouchControls::AddAxisDelta(axisX, data.delta.x * sensitivity);
    TouchControls::AddAxisDelta(axisY, data.delta.y * sensitivity);
}

void TouchLookRegion::OnPointerUp(PointerEventData& data) {
    if (data.pointerId == pointer_) touching_ = false;
}

void TouchLookRegion::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}
