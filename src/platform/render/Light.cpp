#include "platform/render/Light.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/render/RenderSettings.h"

namespace {
// Never destroyed: components held by other statics may leave it during exit.
std::vector<Light*>& Registry() {
    static auto* all = new std::vector<Light*>();
    return *all;
}
}  // namespace

Light::Light(const Light& other)
    : Component(other),
      color(other.color),
      intensity(other.intensity),
      shadows(other.shadows),
      shadowStrength(other.shadowStrength),
      shadowBias(other.shadowBias) {}

Vector3 Light::direction() const { return transform()->forward(); }

Light* Light::Active() {
    if (Light* sun = RenderSettings::sun.Get(); sun && sun->isActiveAndEnabled()) return sun;
    const auto& all = Registry();
    return all.empty() ? nullptr : all.front();
}

void Light::OnEnable() {
    if (listed_) return;
    Registry().push_back(this);
    listed_ = true;
}

void Light::OnDisable() { Unlist(); }

void Light::Unlist() {
    if (!listed_) return;
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    listed_ = false;
}

void Light::DescribeFields(Fields& out) const {
    out["color"] = color;
    out["intensity"] = intensity;
    out["shadows"] = shadows;
}
