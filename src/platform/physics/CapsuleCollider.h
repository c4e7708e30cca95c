#pragma once
// A capsule: centre, radius and total height (end to end) along a local axis
// (direction 0 = x, 1 = y, 2 = z). A height below twice the radius gives a sphere.
#include "platform/physics/Collider.h"

class CapsuleCollider final : public Collider {
    TT_COMPONENT(CapsuleCollider)
    void ListFields(FieldTable& t) override;

    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

  protected:
    void GetShapeSettings(ShapeSettings& out) const override;
    btCollisionShape* CreateShape(Vector3 lossyScale, bool onBody) const override;
    Vector3 shapeCenter() const override { return center; }
};
