#pragma once
// The six planes of a camera's view volume, normals pointing inwards, for visibility culling.
#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"

struct Frustum {
    enum Side { Left = 0, Right, Bottom, Top, Near, Far };
    std::array<Plane, 6> planes;

    Frustum() = default;
    // From projection * view (OpenGL clip space).
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box is certainly outside (it may report a box near a corner as visible).
    // Inline: every renderer meets it in every view, every frame.
    bool TestAABB(const Bounds& bounds) const {
        for (const Plane& p : planes)
            if (IsOutside(p, bounds)) return false;
        return true;
    }
    // Whether the box lies wholly on the outer side of a plane whose normal points inwards.
    static bool IsOutside(const Plane& p, const Bounds& bounds) {
        const float reach = Mathf::Abs(p.normal.x) * bounds.extents.x + Mathf::Abs(p.normal.y) * bounds.extents.y +
                            Mathf::Abs(p.normal.z) * bounds.extents.z;  // the corner furthest inwards
        return p.GetDistanceToPoint(bounds.center) + reach < 0.0f;
    }
    bool TestSphere(Vector3 center, float radius) const;
    bool TestPoint(Vector3 p) const { return TestSphere(p, 0.0f); }
};
