/*
 * Turns a drag that begins inside a screen area into look deltas. OnPointerDown decides whether
 * the drag starts, OnDrag advances the shared drag_ and may feed the look axes, and OnPointerUp
 * ends it.
 */
#include "control/TouchRegionInput.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/TouchControls.h"

float TouchRegionInput::Divisor(float sensitivity) const {
    // Zero, negative and NaN values all fail this test. One warned_ flag serves both axes, so a
    // second bad sensitivity is not logged.
    if (sensitivity > 0) return sensitivity;
    if (!warned_) {
        Debug::LogWarning("TouchRegionInput on '" + gameObject()->name + "': sensitivity " + std::to_string(sensitivity) +
                          " cannot divide a drag, using 10");
        warned_ = true;
    }
    return 10;
}

float TouchRegionInput::DeltaX() const { return drag_.step().x / Divisor(sensitivityX); }
float TouchRegionInput::DeltaY() const { return drag_.step().y / Divisor(sensitivityY); }

void TouchRegionInput::OnPointerDown(PointerEventData& data) {
    const RectTransform* area = inputArea ? inputArea.Get() : GetComponent<RectTransform>();
    if (area && !area->ScreenRect().Contains(data.position)) return;
    drag_.Begin(data);
}

void TouchRegionInput::OnDrag(PointerEventData& data) {
    // The step is read before and after Move and the difference is fed: at sensitivity 10, a step
    // growing from 20 to 50 pixels adds 5 - 2 = 3.
    const float x = DeltaX(), y = DeltaY();
    drag_.Move(data);
    if (!feedLookAxes) return;
    // Only this event's share: earlier drags of the frame were fed already.
    TouchControls::AddAxisDelta("Look X", DeltaX() - x);
    TouchControls::AddAxisDelta("Look Y", DeltaY() - y);
}

void TouchRegionInput::OnPointerUp(PointerEventData& data) { drag_.End(data); }

void TouchRegionInput::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("isTouching", [this] { return isTouching(); });
    t.Show("DeltaX", [this] { return DeltaX(); });
    t.Show("DeltaY", [this] { return DeltaY(); });
    t.Copied(inputArea);
    t.Copied(sensitivityX);
    t.Copied(sensitivityY);
    t.Copied(feedLookAxes);
}
