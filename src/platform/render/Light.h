#pragma once
// The directional light (sun or moon). Light travels along the object's forward direction.
// Only one is used: RenderSettings::sun when set, else the first enabled Light. Cones of
// light (headlights) are SpotLight components.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Light final : public Component {
    TT_COMPONENT(Light)
    void ListFields(FieldTable& t) override;
    Light() = default;
    ~Light() override { Unlist(); }

    Color color = Color(1.0f, 0.96f, 0.88f);
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.8f;  // 1 = shadowed areas get ambient only
    float shadowBias = 0.05f;     // world units along the normal

    Vector3 direction() const;

    // The light the renderer uses this frame, or null.
    static Light* Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    bool listed_ = false;
};
