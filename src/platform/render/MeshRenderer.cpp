/*
 * Moves a mesh's own bounds into world space and builds ready-made objects around the shared
 * meshes of MeshFactory. bounds() is const but refreshes a mutable cache, so asking again about an
 * object that stands still costs only a few comparisons.
 */
#include "platform/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    BoundsCache& c = cache_;
    // The local bounds are compared by value because a mesh edited in place keeps its pointer.
    if (mesh && c.transform == t && c.changeCount == t->changeCount() && c.mesh == mesh.get() && c.local == mesh->bounds)
        return c.world;
    const Matrix4x4& world = t->localToWorldMatrix();
    if (!mesh) return Bounds(world.GetPosition(), Vector3::zero());
    c = {t, t->changeCount(), mesh.get(), mesh->bounds, mesh->bounds.Transformed(world)};
    return c.world;
}

void MeshRenderer::ListFields(FieldTable& t) {
    Renderer::ListFields(t);
    t.Show("mesh", [this] { return mesh ? mesh->name : std::string(); });
    t.Copied(mesh);
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, std::shared_ptr<Material> material,
                            Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = MeshFactory::Shared(type);
    r->material = std::move(material);
    return go;
}
