#pragma once
// Slides a renderer's texture sideways (a moving sign, a conveyor). It scrolls the renderer's
// own copy of the material, so other objects sharing it stay still.
#include <memory>

#include "platform/core/Component.h"

class Material;

class ScrollTextureX : public Behaviour {
    TT_COMPONENT(ScrollTextureX)
    void ListFields(FieldTable& t) override;
    ScrollTextureX() = default;

    float scrollSpeed = 0.1f;  // texture widths per second
    int materialIndex = 0;

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<Material> material_;
};
