/*
 * Holds a list of points and turns it into a ribbon when AppendGeometry is called.
 * SetPositionCount keeps the scratch arrays as long as the points, which lets AppendGeometry write
 * them by index without resizing. WorldPoint supplies world-space points to both the bounds and
 * the ribbon.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    // Points already set are kept; added ones start at zero.
    positions_.resize(static_cast<size_t>(count), Vector3::zero());
    points_.resize(positions_.size());
    widths_.resize(positions_.size());
    colors_.resize(positions_.size());
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    SetPositionCount(static_cast<int>(positions.size()));
    std::copy(positions.begin(), positions.end(), positions_.begin());
}

// Does not check the index; callers stay below positionCount().
Vector3 LineRenderer::WorldPoint(int index) const {
    const Vector3 p = positions_[static_cast<size_t>(index)];
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Bounds(transform()->position(), Vector3::zero());
    Bounds b(WorldPoint(0), Vector3::zero());
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPoint(i));
    // The box so far encloses only the centre line; the wider end makes room for the ribbon's
    // width.
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

void LineRenderer::AppendGeometry(EffectBuilder& out) const {
    const int n = positionCount();
    if (n < 2) return;
    for (int i = 0; i < n; ++i) {
        // At least two points here, so the divisor is not zero. With 5 points, index 1 gives t =
        // 0.25, and widths 0.1 to 0.3 give 0.15.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        points_[static_cast<size_t>(i)] = WorldPoint(i);
        widths_[static_cast<size_t>(i)] = Mathf::LerpUnclamped(startWidth, endWidth, t);
        colors_[static_cast<size_t>(i)] = Color32(Color::LerpUnclamped(startColor, endColor, t));
    }
    // Closing two points would only run back over the same segment.
    out.Ribbon(points_.data(), widths_.data(), colors_.data(), n, loop && n > 2);
}

void LineRenderer::ListFields(FieldTable& t) {
    EffectRenderer::ListFields(t);
    t.Copied(startWidth);
    t.Copied(endWidth);
    t.Copied(startColor);
    t.Copied(endColor);
    t.Copied(useWorldSpace);
    t.Copied(loop);
}
