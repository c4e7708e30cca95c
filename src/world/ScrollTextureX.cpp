/*
 * Gives the renderer its own material at the start, then shifts that material's horizontal texture
 * offset each frame.
 */
#include "world/ScrollTextureX.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

void ScrollTextureX::Start() {
    auto* renderer = GetComponent<Renderer>();
    // A renderer holds one material: index 0 is the only one there is.
    if (!renderer || materialIndex != 0) return;
    material_ = std::make_shared<Material>(renderer->drawMaterial());
    renderer->material = material_;
}

void ScrollTextureX::Update() {
    if (!material_) return;
    Vector2 offset = material_->textureOffset;
    offset.x += scrollSpeed * Time::deltaTime;
    // On a repeating texture a whole width makes no visible difference, so 1.02 becomes 0.02 and
    // the offset stays small however long it scrolls forward.
    if (offset.x > 1) offset.x -= 1;
    material_->textureOffset = offset;
}

void ScrollTextureX::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("scrollSpeed", scrollSpeed);
    t.Show("offsetX", [this] { return material_ ? material_->textureOffset.x : 0.0f; });
    t.Copied(materialIndex);
}
