#pragma once
// A sphere: centre and radius in local space; the radius scales with the largest scale axis.
#include "platform/physics/Collider.h"

class SphereCollider final : public Collider {
    TT_COMPONENT(SphereCollider)
    void ListFields(FieldTable& t) override;

    Vector3 center;
    float radius = 0.5f;

  protected:
    void GetShapeSettings(ShapeSettings& out) const override;
    btCollisionShape* CreateShape(Vector3 lossyScale, bool onBody) const override;
    Vector3 shapeCenter() const override { return center; }
};
