#pragma once
// What every drawn component shares: a material, shadow flags, and visibility. A renderer joins
// the draw list while it is active and enabled (OnEnable) and leaves it on OnDisable.
//
// isVisible(): the renderer's world bounds were inside the frustum of at least one enabled camera
// during the last RenderSystem::Render() (headless runs compute it too). False once disabled.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

enum class RendererKind { Mesh, Line, Trail, Particles };

class Renderer : public Component {
public:
    void ListFields(FieldTable& t) override;
    std::shared_ptr<Material> material;  // null draws with Renderer::DefaultMaterial()
    bool castShadows = true;
    bool receiveShadows = true;

    bool isVisible() const { return visible_; }
    RendererKind kind() const { return kind_; }
    // World-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    const Material& drawMaterial() const { return material ? *material : DefaultMaterial(); }

    ~Renderer() override { Unlist(); }
    void OnEnable() override;
    void OnDisable() override;

    // Every active and enabled renderer.
    static const std::vector<Renderer*>& All();
    // Light grey, lit.
    static const Material& DefaultMaterial();

protected:
    explicit Renderer(RendererKind kind) : kind_(kind) {}

private:
    friend class RenderSystem;
    void Unlist();
    RendererKind kind_;
    bool visible_ = false;
    int slot_ = -1;  // index in All(), -1 when not listed
};
