#pragma once
// A triangle mesh. Non-convex meshes are static ground and walls; on a rigid body (or with
// `convex` set) the mesh is used as its convex hull. Assign a new mesh to change it: the shared
// mesh is never modified in place.
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

class MeshCollider final : public Collider {
    TT_COMPONENT(MeshCollider)
    void ListFields(FieldTable& t) override;

    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false;

  protected:
    void GetShapeSettings(ShapeSettings& out) const override;
    btCollisionShape* CreateShape(Vector3 lossyScale, bool onBody) const override;
};
