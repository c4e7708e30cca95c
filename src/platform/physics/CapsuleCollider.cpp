/*
 * Builds a Bullet capsule along one of three local axes from a radius and an end-to-end height.
 * The object's scale is split into a part along the axis, for the height, and a part across it,
 * for the radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

void CapsuleCollider::ListFields(FieldTable& t) {
    Collider::ListFields(t);
    t("center", center);
    t("radius", radius);
    t("height", height);
    t("direction", direction);
}

void CapsuleCollider::GetShapeSettings(ShapeSettings& out) const {
    out.values = {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0};
}

btCollisionShape* CapsuleCollider::CreateShape(Vector3 lossyScale, bool) const {
    int axis = direction;
    // Only the local copy is corrected; the field keeps its bad value.
    if (axis < 0 || axis > 2) {
        Debug::LogWarning(Describe() + ": direction " + std::to_string(direction) +
                          " is not 0, 1 or 2; using 1 (y)");
        axis = 1;
    }
    const float sx = std::fabs(lossyScale.x), sy = std::fabs(lossyScale.y), sz = std::fabs(lossyScale.z);
    // A capsule stays round, so the larger cross scale wins: along y at scale (2, 3, 1), radius
    // 0.5 becomes 1 and height 2 becomes 6.
    const float radiusScale = axis == 0 ? std::max(sy, sz) : axis == 1 ? std::max(sx, sz) : std::max(sx, sy);
    const float heightScale = axis == 0 ? sx : axis == 1 ? sy : sz;
    const float r = radius * radiusScale;
    const float h = height * heightScale;
    if (!std::isfinite(r) || !std::isfinite(h) || !IsFinite(center) || r <= 0) {
        Debug::LogWarning(Describe() + ": radius " + std::to_string(radius) + " and height " +
                          std::to_string(height) +
                          " are not usable, the radius must be above zero; the collider is ignored");
        return nullptr;
    }
    // Bullet wants the length between the cap centres: 6 - 2 * 1 = 4. Zero leaves a sphere.
    const float cylinder = std::max(0.0f, h - 2 * r);
    if (axis == 0) return new btCapsuleShapeX(r, cylinder);
    if (axis == 2) return new btCapsuleShapeZ(r, cylinder);
    return new btCapsuleShape(r, cylinder);
}
