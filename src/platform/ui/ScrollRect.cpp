/*
 * Scrolls a content rectangle under a viewport in answer to drags, the wheel, leftover speed and
 * direct calls. These all end in MoveContentTo, which drops disabled axes, clamps through
 * Overshoot and notifies listeners. Overshoot and normalizedPosition compare the viewport with
 * ContentBounds, which brings the content's layout up to date first. The event handlers record the
 * drag, and LateUpdate turns it into a speed, coasts after release and pulls clamped content back
 * over the view.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Time.h"
#include "platform/ui/RectMask2D.h"

void ScrollRect::ListFields(FieldTable& t) {
    t.Unshown([&] { Behaviour::ListFields(t); });
    t.Show("normalizedPosition", [this] { return const_cast<ScrollRect*>(this)->normalizedPosition(); });
    t.Copied(content);
    t.Copied(viewport);
    t.Copied(horizontal);
    t.Copied(vertical);
    t.Copied(movementType);
    t.Copied(inertia);
    t.Copied(decelerationRate);
    t.Copied(scrollSensitivity);
    t.Copied(onValueChanged);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::Awake() {
    RectTransform* v = View();
    if (v && !v->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
    for (const Vector3& w : corners) {
        // Going through world corners takes the content's own rotation and scale into account; the
        // result is the box around it in the viewport's space.
        const Vector3 p = v->transform()->InverseTransformPoint(w);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const Rect view = v->rect();
    // Smaller than the view: pad it out around the content's pivot, so it rests where it is placed.
    const Vector2 pivot = c->pivot;
    // In a view 400 wide, content 300 wide leaves 100 to share out: a pivot at 0 puts it all on
    // the right, a centred one 50 on each side.
    if (x1 - x0 < view.width) {
        const float extra = view.width - (x1 - x0);
        x0 -= extra * pivot.x;
        x1 += extra * (1 - pivot.x);
    }
    if (y1 - y0 < view.height) {
        const float extra = view.height - (y1 - y0);
        y0 -= extra * pivot.y;
        y1 += extra * (1 - pivot.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 ScrollRect::Overshoot(Vector2 move) const {
    const RectTransform* v = View();
    if (!v) return {};
    const Rect view = v->rect();
    const Rect b = ContentBounds();
    Vector2 offset;
    const float minX = b.xMin() + move.x, maxX = b.xMax() + move.x;
    const float minY = b.yMin() + move.y, maxY = b.yMax() + move.y;
    if (horizontal) {
        // A positive gap at the left means the content must go left: with the view starting at
        // -200 and the content at -150, the offset is -50. The bounds are at least as large as the
        // view, so both edges cannot show a gap at once and one branch is enough. The tolerance
        // absorbs rounding.
        if (view.xMin() - minX < -0.001f)
            offset.x = view.xMin() - minX;
        else if (view.xMax() - maxX > 0.001f)
            offset.x = view.xMax() - maxX;
    }
    if (vertical) {
        if (view.yMin() - minY < -0.001f)
            offset.y = view.yMin() - minY;
        else if (view.yMax() - maxY > 0.001f)
            offset.y = view.yMax() - maxY;
    }
    return offset;
}

// The content's own parent is the viewport in every list built here, so a move in the
// viewport's space is a move of anchoredPosition.
void ScrollRect::MoveContentTo(Vector2 anchored) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 target = c->anchoredPosition;
    if (horizontal) target.x = anchored.x;
    if (vertical) target.y = anchored.y;
    // Overshoot measures from where the content is now, so it gets the step and not the target. A
    // step of 130 with room for 100 gets -30 back.
    if (movementType == ScrollMovement::Clamped) target += Overshoot(target - c->anchoredPosition);
    // Listeners hear only of real moves; pushing against an edge stays silent.
    if (target == c->anchoredPosition) return;
    c->anchoredPosition = target;
    c->EnsureLayout();
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() {
    const RectTransform* v = View();
    if (!v || !content) return {};
    const Rect view = v->rect();
    const Rect b = ContentBounds();
    auto axis = [](float viewMin, float boundsMin, float viewSize, float boundsSize) {
        // The hidden length is the range: content 1000 in a view of 400 leaves 600, so 300 hidden
        // below gives 0.5. Content that fits has no range and reports 0, which also avoids a
        // division by zero.
        return boundsSize - viewSize <= 0.001f ? 0.0f : (viewMin - boundsMin) / (boundsSize - viewSize);
    };
    return {axis(view.xMin(), b.xMin(), view.width, b.width),
            axis(view.yMin(), b.yMin(), view.height, b.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return;
    const Rect view = v->rect();
    const Rect b = ContentBounds();
    const Vector2 now = normalizedPosition();
    Vector2 move;
    // Showing more of the right or top means moving the content left or down, hence the minus:
    // from 0.5 to 1 over a range of 600 is a move of -300. A position beyond 0..1 is pulled back
    // only when movement is Clamped.
    move.x = -(position.x - now.x) * std::max(0.0f, b.width - view.width);
    move.y = -(position.y - now.y) * std::max(0.0f, b.height - view.height);
    velocity_ = {};
    MoveContentTo(c->anchoredPosition + move);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (!v || !content || data.button != PointerButton::Left) return;
    dragging_ = true;
    // OnDrag and OnEndDrag ignore events from other pointers, so a second finger can neither move
    // the list nor end this drag.
    dragPointer_ = data.pointerId;
    // From where the finger went down, so the content stays under it through the threshold.
    dragStartPointer_ = v->ScreenToLocal(data.pressPosition);
    dragStartContent_ = previousContent_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (!dragging_ || data.pointerId != dragPointer_ || !v || !content) return;
    // Measured from the start of the drag instead of adding up steps, so movement lost at an edge
    // does not shift the content against the finger. The viewport's space is used because it stays
    // put while the content moves.
    MoveContentTo(dragStartContent_ + (v->ScreenToLocal(data.position) - dragStartPointer_));
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 delta(data.scrollDelta.x, -data.scrollDelta.y);  // wheel up shows what is above
    // A list with one axis follows the stronger wheel direction: for a vertical list a delta of
    // (3, -1) becomes (0, 3).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    velocity_ = {};
    MoveContentTo(c->anchoredPosition + delta * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    const float dt = Time::unscaledDeltaTime;
    if (!c || dt <= 0) return;
    if (dragging_) {
        // The speed of the last frames of the drag, smoothed, carries on after release.
        const Vector2 frameVelocity = (c->anchoredPosition - previousContent_) / dt;
        // Blends in a share that grows with frame time, about a sixth at 60 frames a second, so
        // one jerky frame does not decide the flick.
        velocity_ = Vector2::Lerp(velocity_, frameVelocity, dt * 10);
    } else if (inertia && velocity_.sqrMagnitude() > 1) {
        // The power makes the slowdown independent of frame rate: at 0.135, two half-second steps
        // keep about 0.367 each, the same 0.135 in total. Speeds of 1 unit a second or less fall
        // to the last branch and stop.
        velocity_ *= std::pow(decelerationRate, dt);
        const Vector2 before = c->anchoredPosition;
        MoveContentTo(before + velocity_ * dt);
        // Stopped by an edge: no speed left along that axis.
        const Vector2 moved = c->anchoredPosition - before;
        // Less than half of the intended step means an edge held it back: 3 units moved out of 10
        // ends the coasting on that axis.
        if (std::fabs(moved.x) < std::fabs(velocity_.x * dt) * 0.5f) velocity_.x = 0;
        if (std::fabs(moved.y) < std::fabs(velocity_.y * dt) * 0.5f) velocity_.y = 0;
    } else {
        velocity_ = {};
    }
    if (movementType == ScrollMovement::Clamped && !dragging_) {
        // Content that shrank or moved by itself is brought back to cover the view.
        if (const Vector2 fix = Overshoot({}); fix != Vector2::zero())
            MoveContentTo(c->anchoredPosition + fix);
    }
    // Recorded after the corrections above, so the next frame's drag speed covers only what moved
    // since.
    previousContent_ = c->anchoredPosition;
}

// Without this reset a list disabled in mid-drag would come back still dragging, with its old
// speed.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}
