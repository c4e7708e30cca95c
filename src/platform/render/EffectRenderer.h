#pragma once
// A renderer whose triangles are rebuilt on the CPU every frame, facing the camera: lines, trails
// and particles. They draw unlit and blended, after the opaque objects, with the material colour
// multiplying the vertex colours (and the material texture, else a plain white one).
#include "platform/render/EffectBuilder.h"
#include "platform/render/Renderer.h"

class EffectRenderer : public Renderer {
public:
    // Once a frame from RenderSystem::Render(), before culling, with the scaled frame time.
    virtual void Advance(float deltaTime) { (void)deltaTime; }
    // Appends this renderer's triangles as seen by one camera.
    virtual void AppendGeometry(EffectBuilder& out) const = 0;

protected:
    using Renderer::Renderer;
};
