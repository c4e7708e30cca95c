#pragma once
// A box: centre and full size in the object's local space (scaled by the object's scale).
#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
    TT_COMPONENT(BoxCollider)
    void ListFields(FieldTable& t) override;

    Vector3 center;
    Vector3 size{1, 1, 1};

  protected:
    void GetShapeSettings(ShapeSettings& out) const override;
    btCollisionShape* CreateShape(Vector3 lossyScale, bool onBody) const override;
    Vector3 shapeCenter() const override { return center; }
};
