/*
 * Records where an object has been in a ring buffer and turns those points into a tapering, fading
 * ribbon. Advance() ages and drops points before it adds a new one, and AppendGeometry() later
 * walks the ring from oldest to newest, filling scratch arrays that Reserve() sized beforehand.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void TrailRenderer::ListFields(FieldTable& t) {
    EffectRenderer::ListFields(t);
    t.Copied(time);
    t.Copied(startWidth);
    t.Copied(endWidth);
    t.Copied(startColor);
    t.Copied(endColor);
    t.Copied(minVertexDistance);
    t.Copied(emitting);
    t.Copied(maxPoints);
}

void TrailRenderer::Awake() { Reserve(); }

void TrailRenderer::Reserve() {
    const int wanted = std::max(2, maxPoints);
    // Runs on each Advance(), so a matching capacity must return here or the trail would be wiped
    // every frame.
    if (capacity() == wanted) return;
    // A changed capacity restarts the trail; it only happens when a designer edits maxPoints.
    ring_.assign(static_cast<size_t>(wanted), Point{});
    // One slot more than the ring, for the live head that AppendGeometry() adds after the recorded
    // points.
    points_.resize(static_cast<size_t>(wanted) + 1);
    widths_.resize(points_.size());
    colors_.resize(points_.size());
    head_ = 0;
    count_ = 0;
    hasLast_ = false;
}

void TrailRenderer::Clear() {
    head_ = 0;
    count_ = 0;
    hasLast_ = false;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= count_) return Vector3::zero();
    return At(index).position;
}

void TrailRenderer::Advance(float deltaTime) {
    Reserve();
    for (int i = 0; i < count_; ++i) ring_[static_cast<size_t>((head_ + i) % capacity())].age += deltaTime;
    // Points age together and sit in order of recording, so the first one young enough ends the
    // search.
    while (count_ > 0 && At(0).age > time) {
        head_ = (head_ + 1) % capacity();
        --count_;
    }
    if (!emitting) return;
    // Compared with the last point recorded, not the last one alive: a trail standing still must
    // fade away rather than keep re-adding the spot it stands on.
    const Vector3 here = transform()->position();
    // Squared lengths avoid a square root: with the default 0.1, movement below 0.01 squared is
    // skipped.
    if (hasLast_ && (lastRecorded_ - here).sqrMagnitude() < minVertexDistance * minVertexDistance) return;
    lastRecorded_ = here;
    hasLast_ = true;
    // Full ring: dropping the oldest frees the slot written next. With capacity 4 and head 3, head
    // becomes 0, count 3, and the new point goes to slot 3.
    if (count_ == capacity()) {
        head_ = (head_ + 1) % capacity();
        --count_;
    }
    ring_[static_cast<size_t>((head_ + count_) % capacity())] = Point{here, 0.0f};
    ++count_;
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform()->position(), Vector3::zero());
    for (int i = 0; i < count_; ++i) b.Encapsulate(At(i).position);
    // The points have no width of their own, so the box grows by the wider end.
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

void TrailRenderer::AppendGeometry(EffectBuilder& out) const {
    // A zero lifetime would divide by zero in the age fraction below.
    if (count_ == 0 || time <= 0.0f) return;
    int n = 0;
    auto add = [&](Vector3 p, float age) {
        // With time 2, age 0.5 gives t = 0.25, so the default widths yield 0.375.
        const float t = Mathf::Clamp01(age / time);
        points_[static_cast<size_t>(n)] = p;
        widths_[static_cast<size_t>(n)] = Mathf::LerpUnclamped(startWidth, endWidth, t);
        colors_[static_cast<size_t>(n)] = Color32(Color::LerpUnclamped(startColor, endColor, t));
        ++n;
    };
    for (int i = 0; i < count_; ++i) add(At(i).position, At(i).age);
    // The strip reaches the object itself even between recorded points.
    const Vector3 here = transform()->position();
    // Skipped when the newest point is already here, which would add a zero-length piece.
    if (emitting && here != At(count_ - 1).position) add(here, 0.0f);
    out.Ribbon(points_.data(), widths_.data(), colors_.data(), n);
}
