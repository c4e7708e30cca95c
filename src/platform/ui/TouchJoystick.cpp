/*
 * Tracks one pointer and turns its offset from the rectangle's centre into two analog axis values.
 * A press claims the stick by storing its pointer id, and drags with that id go through Follow.
 * Lifting that pointer or disabling the component goes through Recentre, which frees the stick for
 * the next press.
 */
#include "platform/ui/TouchJoystick.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/input/TouchControls.h"

void TouchJoystick::ListFields(FieldTable& t) {
    t.Unshown([&] { Behaviour::ListFields(t); });
    t.Show("value", value_);
    t.Copied(handle);
    t.Copied(radius);
    t.Copied(deadZone);
    t.Copied(horizontalAxis);
    t.Copied(verticalAxis);
}

void TouchJoystick::Follow(Vector2 screenPoint) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->rect();
    const float reach = radius > 0 ? radius : std::min(r.width, r.height) * 0.5f;
    if (reach <= 0) return;
    const Vector2 offset = Vector2::ClampMagnitude(rt->ScreenToLocal(screenPoint) - r.center(), reach);
    if (RectTransform* h = handle.Get()) h->anchoredPosition = offset;
    Vector2 v = offset / reach;
    const float m = v.magnitude();
    // Rescales the length so that output starts from 0 at the dead zone's edge and reaches 1 at
    // full reach: with deadZone 0.1, m = 0.55 gives 0.45 / 0.9 = 0.5 in the same direction. With a
    // deadZone of 0 or more, the first branch also keeps m = 0 out of the division.
    v = m <= deadZone ? Vector2::zero() : v * ((m - deadZone) / (1 - deadZone) / m);
    value_ = v;
    TouchControls::SetAxis(this, horizontalAxis, v.x, AxisFeel::Analog);
    TouchControls::SetAxis(this, verticalAxis, v.y, AxisFeel::Analog);
}

void TouchJoystick::Recentre() {
    held_ = false;
    value_ = {};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {};
    TouchControls::Release(this);
}

void TouchJoystick::OnPointerDown(PointerEventData& data) {
    if (held_) return;  // one finger steers
    held_ = true;
    pointer_ = data.pointerId;
    Follow(data.position);
}

void TouchJoystick::OnDrag(PointerEventData& data) {
    if (held_ && data.pointerId == pointer_) Follow(data.position);
}

void TouchJoystick::OnPointerUp(PointerEventData& data) {
    if (held_ && data.pointerId == pointer_) Recentre();
}

void TouchJoystick::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void TouchJoystick::OnDisable() {
    Recentre();
}
