#include "platform/math/Frustum.h"

#include "platform/math/Mathf.h"

namespace {

// Plane a·x + b·y + c·z + d = 0 scaled to a unit normal.
Plane FromCoefficients(Vector4 k) {
    const Vector3 n(k.x, k.y, k.z);
    const float mag = n.magnitude();
    Plane p;
    if (mag > 0.0f) {
        p.normal = n / mag;
        p.distance = k.w / mag;
    }
    return p;
}

}  // namespace

Frustum::Frustum(const Matrix4x4& viewProjection) {
    // A clip-space point is inside when -w <= x, y, z <= w; each inequality is a plane row3 ± rowN.
    const Vector4 r0 = viewProjection.GetRow(0);
    const Vector4 r1 = viewProjection.GetRow(1);
    const Vector4 r2 = viewProjection.GetRow(2);
    const Vector4 r3 = viewProjection.GetRow(3);
    planes[Left] = FromCoefficients(r3 + r0);
    planes[Right] = FromCoefficients(r3 - r0);
    planes[Bottom] = FromCoefficients(r3 + r1);
    planes[Top] = FromCoefficients(r3 - r1);
    planes[Near] = FromCoefficients(r3 + r2);
    planes[Far] = FromCoefficients(r3 - r2);
}

bool Frustum::TestSphere(Vector3 center, float radius) const {
    for (const Plane& p : planes)
        if (p.GetDistanceToPoint(center) < -radius) return false;
    return true;
}
