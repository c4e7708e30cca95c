/*
 * Turns ribbons, sprites and streaks into quads of two triangles, appended to the vector given to
 * the constructor. Set view before adding shapes, since it is read as each one is built, and
 * geometry already written does not follow a later change. SideFacingCamera supplies the width
 * direction for ribbons and streaks, and Quad does all the writing; clearing the vector is left to
 * its owner.
 */
#include "platform/render/EffectBuilder.h"

#include <cmath>

#include "platform/math/Mathf.h"

Vector3 EffectBuilder::SideFacingCamera(Vector3 at, Vector3 along) const {
    // An orthographic camera sees everything along one direction, so its position plays no part
    // there.
    const Vector3 toCamera = view.orthographic ? -view.forward : (view.position - at);
    Vector3 side = Vector3::Cross(along, toCamera).normalized();
    // Looking straight along the strip: any side will do.
    if (side == Vector3::zero()) side = view.right;
    return side;
}

// a-b is the start edge, d-c the end edge: a=start left, b=start right, c=end right, d=end left.
void EffectBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uvA, Vector2 uvC, Color32 ca,
                         Color32 cb) {
    // Six vertices without an index buffer: a, b, c and a, c, d share the diagonal. Only the x of
    // uvA and uvC is read; v is fixed at 0 on the left and 1 on the right.
    const EffectVertex va{a, {uvA.x, 0}, ca}, vb{b, {uvA.x, 1}, ca};
    const EffectVertex vc{c, {uvC.x, 1}, cb}, vd{d, {uvC.x, 0}, cb};
    out_.push_back(va);
    out_.push_back(vb);
    out_.push_back(vc);
    out_.push_back(va);
    out_.push_back(vc);
    out_.push_back(vd);
}

void EffectBuilder::Ribbon(const Vector3* points, const float* widths, const Color32* colors, int count,
                           bool closed) {
    if (count < 2) return;
    // A closed strip has one more segment, from the last point back to the first: 4 points give 4
    // segments instead of 3.
    const int segments = closed ? count : count - 1;
    auto sideAt = [&](int i) {
        // The direction at a point runs from its previous neighbour to its next, which smooths the
        // corners. An open end stands in for its missing neighbour; a closed strip wraps round, so
        // point 0 of 4 uses points 3 and 1.
        const int prev = closed ? (i - 1 + count) % count : (i > 0 ? i - 1 : 0);
        const int next = closed ? (i + 1) % count : (i + 1 < count ? i + 1 : count - 1);
        return SideFacingCamera(points[i], points[next] - points[prev]) * (widths[i] * 0.5f);
    };
    Vector3 sideA = sideAt(0);
    for (int s = 0; s < segments; ++s) {
        const int i = s, j = (s + 1) % count;
        const Vector3 sideB = sideAt(j);
        // u advances evenly per segment, whatever its length: with 4 segments the second covers
        // 0.25 to 0.5.
        const float u0 = static_cast<float>(s) / static_cast<float>(segments);
        const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        Quad(points[i] - sideA, points[i] + sideA, points[j] + sideB, points[j] - sideB, {u0, 0}, {u1, 1}, colors[i],
             colors[j]);
        // The next quad starts with the same edge this one ended on, so there is no gap at the
        // joint and each side is not worked out twice.
        sideA = sideB;
    }
}

void EffectBuilder::Billboard(Vector3 center, float size, Color32 color) {
    const Vector3 r = view.right * (size * 0.5f), u = view.up * (size * 0.5f);
    // The bottom edge is the start edge, so u runs from bottom to top and v from left to right.
    Quad(center - u - r, center - u + r, center + u + r, center + u - r, {0, 0}, {1, 1}, color, color);
}

void EffectBuilder::Streak(Vector3 center, Vector3 direction, float length, float width, Color32 color) {
    const Vector3 axis = direction.normalized();
    // With no direction to stretch along, it becomes a square as wide as the streak.
    if (axis == Vector3::zero()) {
        Billboard(center, width, color);
        return;
    }
    const Vector3 half = axis * (length * 0.5f);
    const Vector3 side = SideFacingCamera(center, axis) * (width * 0.5f);
    const Vector3 a = center - half, b = center + half;
    Quad(a - side, a + side, b + side, b - side, {0, 0}, {1, 1}, color, color);
}
