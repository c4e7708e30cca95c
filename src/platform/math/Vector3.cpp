#include "platform/math/Vector3.h"

std::string Vector3::ToString() const {
    return VectorOps::FormatComponents({x, y, z});
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    const float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float magA = a.magnitude();
    const float magB = b.magnitude();
    if (magA <= VectorOps::kNormalizeEpsilon || magB <= VectorOps::kNormalizeEpsilon) return Lerp(a, b, t);
    const Vector3 dirA = a / magA;
    const Vector3 dirB = b / magB;
    const float cosAngle = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    // Unit vector in the plane of the turn, perpendicular to dirA, on dirB's side.
    Vector3 side = (dirB - dirA * cosAngle).normalized();
    if (side == zero()) {
        if (cosAngle > 0.0f) return Lerp(a, b, t);
        // Opposite directions: any perpendicular plane will do; prefer one containing up.
        side = Cross(dirA, Mathf::Abs(dirA.y) < 0.99f ? up() : right()).normalized();
        side = Cross(side, dirA);
    }
    const float angle = std::acos(cosAngle) * t;
    return (dirA * std::cos(angle) + side * std::sin(angle)) * Mathf::LerpUnclamped(magA, magB, t);
}
