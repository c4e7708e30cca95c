/*
 * Turns a shared triangle mesh into a Bullet collision shape. The mesh is checked first, and an
 * unusable one gives a warning and no shape. A mesh that is convex or on a body becomes a hull
 * with its own copy of the points; any other becomes a static triangle shape that reads the mesh's
 * arrays in place and so has to keep the mesh alive.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Bullet reads mesh vertices as packed floats");

namespace {
// A static triangle mesh that keeps its triangle arrays (and the mesh they point into) alive.
class OwningMeshShape final : public btBvhTriangleMeshShape {
  public:
    // The base is initialised before the members, so arrays.get() runs before the pointer is moved
    // away. The base constructor also builds the triangle tree, so the arrays must be complete and
    // scaled by then.
    OwningMeshShape(std::unique_ptr<btTriangleIndexVertexArray> arrays,
                    std::shared_ptr<const CollisionMesh> mesh)
        : btBvhTriangleMeshShape(arrays.get(), true), arrays_(std::move(arrays)), mesh_(std::move(mesh)) {}

  private:
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::shared_ptr<const CollisionMesh> mesh_;
};

// Why the mesh cannot be used, or an empty string.
std::string MeshProblem(const CollisionMesh* mesh) {
    if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) return "it has no triangles";
    if (mesh->indices.size() % 3 != 0) return "its index count is not a multiple of three";
    // Bullet does not check indices itself: with 8 vertices, 0 to 7 pass and 8 would read past the
    // end.
    for (int i : mesh->indices)
        if (i < 0 || static_cast<size_t>(i) >= mesh->vertices.size())
            return "an index is outside the vertex list";
    for (const Vector3& v : mesh->vertices)
        if (!IsFinite(v)) return "a vertex is not a finite number";
    return {};
}
}  // namespace

void MeshCollider::ListFields(FieldTable& t) {
    Collider::ListFields(t);
    t("convex", convex);
    t.Show("triangles", [this] { return mesh ? mesh->triangleCount() : 0; });
}

void MeshCollider::GetShapeSettings(ShapeSettings& out) const {
    // Only the mesh's address goes in, not its contents, so an in-place edit would leave these
    // settings equal.
    out.values = {convex ? 1.0f : 0.0f, 0, 0, 0, 0, 0, 0, 0};
    out.data = mesh.get();
}

btCollisionShape* MeshCollider::CreateShape(Vector3 lossyScale, bool onBody) const {
    const std::string problem = MeshProblem(mesh.get());
    if (!problem.empty() || !IsFinite(lossyScale)) {
        Debug::LogWarning(Describe() + ": the mesh is not usable (" +
                          (problem.empty() ? "bad scale" : problem) + "); the collider is ignored");
        return nullptr;
    }
    // Bullet's triangle mesh shape is meant for static objects only, so a mesh on a body falls
    // back to its hull.
    if (convex || onBody) {
        if (!convex)
            Debug::LogWarning(Describe() +
                              ": a mesh moving with a rigid body must be convex; its convex hull is used");
        auto* hull = new btConvexHullShape();
        // The scale is baked into each point. Passing false puts off the bounds update, which then
        // runs once after the loop.
        for (const Vector3& v : mesh->vertices) hull->addPoint(ToBt(Vector3::Scale(v, lossyScale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    // Nothing is copied: Bullet gets pointers into the mesh, with a stride of three ints per
    // triangle. The const_casts only satisfy its signature.
    auto arrays = std::make_unique<btTriangleIndexVertexArray>(
        mesh->triangleCount(), const_cast<int*>(mesh->indices.data()), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh->vertices.size()), const_cast<btScalar*>(&mesh->vertices[0].x),
        static_cast<int>(sizeof(Vector3)));
    arrays->setScaling(ToBt(lossyScale));
    return new OwningMeshShape(std::move(arrays), mesh);
}
