/*
 * Describes a sphere to the collider base class and builds its Bullet shape, sized by the object's
 * scale.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

void SphereCollider::ListFields(FieldTable& t) {
    Collider::ListFields(t);
    t("center", center);
    t("radius", radius);
}

void SphereCollider::GetShapeSettings(ShapeSettings& out) const {
    out.values = {center.x, center.y, center.z, radius, 0, 0, 0, 0};
}

btCollisionShape* SphereCollider::CreateShape(Vector3 lossyScale, bool) const {
    // A sphere cannot stretch, so the largest absolute axis wins: scale (1, -3, 2) with radius 0.5
    // gives 1.5.
    const float scale =
        std::max(std::fabs(lossyScale.x), std::max(std::fabs(lossyScale.y), std::fabs(lossyScale.z)));
    const float r = radius * scale;
    // A scale of zero on all axes also ends here, and null tells the caller there is no shape.
    if (!std::isfinite(r) || !IsFinite(center) || r <= 0) {
        Debug::LogWarning(Describe() + ": radius " + std::to_string(radius) +
                          " is not usable, it must be above zero; the collider is ignored");
        return nullptr;
    }
    return new btSphereShape(r);
}
