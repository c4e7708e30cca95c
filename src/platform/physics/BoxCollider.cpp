/*
 * Turns a centre and a full size into a Bullet box of half extents, and lists those same six
 * numbers as the settings whose change rebuilds the shape.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

void BoxCollider::ListFields(FieldTable& t) {
    Collider::ListFields(t);
    t("center", center);
    t("size", size);
}

void BoxCollider::GetShapeSettings(ShapeSettings& out) const {
    out.values = {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0};
}

btCollisionShape* BoxCollider::CreateShape(Vector3 lossyScale, bool) const {
    // A mirrored scale counts as positive: side 2 at scale -3 gives half extent 3.
    const Vector3 s(std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z));
    const Vector3 half = Vector3::Scale(size, s) * 0.5f;
    // NaN compares false with <= 0, so finiteness is tested separately.
    if (!IsFinite(half) || !IsFinite(center) || half.x <= 0 || half.y <= 0 || half.z <= 0) {
        Debug::LogWarning(Describe() + ": size " + size.ToString() + " (scaled " + (half * 2).ToString() +
                          ") is not usable, every side must be above zero; the collider is ignored");
        return nullptr;
    }
    auto* box = new btBoxShape(ToBt(half));
    // Bullet rounds boxes by their margin; keep thin boxes from losing their thickness.
    const float thinnest = std::min(half.x, std::min(half.y, half.z));
    // A margin of 0.04 on a thinnest half extent of 0.1 would come down to 0.025.
    if (thinnest < 4 * box->getMargin()) box->setMargin(thinnest * 0.25f);
    return box;
}
