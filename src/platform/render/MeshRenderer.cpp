#include "platform/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

Bounds MeshRenderer::bounds() const {
    const Matrix4x4& world = transform()->localToWorldMatrix();
    if (!mesh) return Bounds(world.GetPosition(), Vector3::zero());
    return mesh->bounds.Transformed(world);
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
