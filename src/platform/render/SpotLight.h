#pragma once
// A cone of light from the object along its forward direction (headlights, lamps). It lights
// lit surfaces within `range`, fading with distance and towards the cone's edge; it casts no
// shadow. The renderer uses the kMaxPerFrame enabled spots nearest the main camera.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

class SpotLight final : public Component {
    TT_COMPONENT(SpotLight)
    void ListFields(FieldTable& t) override;
    static constexpr int kMaxPerFrame = 8;
    SpotLight() = default;
    ~SpotLight() override { Unlist(); }

    Color color = Color(1.0f, 0.95f, 0.8f);
    float intensity = 2.0f;
    float range = 20.0f;      // metres
    float spotAngle = 50.0f;  // the whole cone, degrees

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<SpotLight*>& All();

private:
    void Unlist();
    bool listed_ = false;
};
