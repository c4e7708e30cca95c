/*
 * Keeps a number within a range and mirrors it in the anchors of two child rectangles. Script
 * calls, pointer input and range changes noticed by Update all go through Set, which clamps,
 * compares with shown_ and notifies on a real difference. A pointer position becomes a 0..1
 * fraction of an area first, then a value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

void Slider::ListFields(FieldTable& t) {
    Selectable::ListFields(t);
    t.Show("value", [this] { return value(); });
    t("minValue", minValue);
    t("maxValue", maxValue);
    t.Copied(fillRect);
    t.Copied(handleRect);
    t.Copied(direction);
    t.Copied(wholeNumbers);
    t.Copied(onValueChanged);
    t.Copied(value_);
}

float Slider::Clamped(float v) const {
    // The limits may be given in either order, but std::clamp needs the lower one first. NaN is
    // replaced beforehand because clamping would let it through.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
    value_ = Clamped(v);
    if (value_ == shown_) {
        UpdateVisuals();
        return;
    }
    // Recorded before the listeners run, so a listener that sets the same value again ends at the
    // early return above instead of recursing.
    shown_ = value_;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // Equal limits leave no span to measure against, so the slider counts as being at its start.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(minValue, maxValue, t));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Adopts the stored value silently: with shown_ equal to it, the first Update has no change to
    // report.
    shown_ = value_ = Clamped(value_);
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    // The range may have been changed directly: keep the value inside it, and say so.
    if (Clamped(value_) != shown_)
        Set(value_, true);
    else
        UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        // Anchors are fractions of the parent. At t = 0.25 the fill spans 0 to 0.25 on the axis,
        // or 0.75 to 1 when reversed, and the full width of the other axis.
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        if (reversed)
            lo[axis] = 1 - t;
        else
            hi[axis] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        // Equal anchors on the axis pin the handle to a single point there.
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::FollowPointer(const PointerEventData& data) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->rect();
    const Vector2 local = area->ScreenToLocal(data.position);
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float span = vertical ? r.height : r.width;
    // An area without size gives no fraction, so the value stays as it is.
    if (span <= 0) return;
    // The rectangle need not start at zero, so its origin is subtracted. With r.x = -80, width 160
    // and local.x = -40, t is 0.25; right to left that becomes 0.75, or 7.5 in a range of 0 to 10.
    float t = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // A press alone moves the value, before any drag begins.
    if (data.button == PointerButton::Left && IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) FollowPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}
