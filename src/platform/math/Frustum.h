#pragma once
// The six planes of a camera's view volume, normals pointing inwards, for visibility culling.
#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"

struct Frustum {
    enum Side { Left = 0, Right, Bottom, Top, Near, Far };
    std::array<Plane, 6> planes;

    Frustum() = default;
    // From projection * view (OpenGL clip space).
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box is certainly outside (it may report a box near a corner as visible).
    bool TestAABB(const Bounds& bounds) const;
    bool TestSphere(Vector3 center, float radius) const;
    bool TestPoint(Vector3 p) const { return TestSphere(p, 0.0f); }
};
