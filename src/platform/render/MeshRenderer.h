#pragma once
// Draws a mesh with a material at its object's transform. Renderers that share both the mesh and
// the material (and the receiveShadows flag) are drawn together as one instanced draw.
#include <memory>
#include <string>

#include "platform/render/MeshFactory.h"
#include "platform/render/Renderer.h"

class GameObject;
class Transform;

class MeshRenderer final : public Renderer {
    TT_COMPONENT(MeshRenderer)
    void ListFields(FieldTable& t) override;
    MeshRenderer() : Renderer(RendererKind::Mesh) {}
    MeshRenderer(const MeshRenderer& other) = default;

    std::shared_ptr<Mesh> mesh;

    // The mesh bounds moved into world space; a point at the object's position without a mesh.
    // Kept while neither the transform nor the mesh's bounds change (most of a city stands still).
    Bounds bounds() const override;

private:
    struct BoundsCache {
        const Transform* transform = nullptr;
        unsigned changeCount = 0;
        const Mesh* mesh = nullptr;
        Bounds local, world;
    };
    mutable BoundsCache cache_;
};

// A new object with a MeshRenderer drawing the shared mesh of the shape.
GameObject* CreatePrimitive(PrimitiveType type, std::string name, std::shared_ptr<Material> material = nullptr,
                            Transform* parent = nullptr);
