#include "platform/render/SpotLight.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/JsonMath.h"

namespace {
// Never destroyed: components held by other statics may leave it during exit.
std::vector<SpotLight*>& Registry() {
    static auto* all = new std::vector<SpotLight*>();
    return *all;
}
}  // namespace

SpotLight::SpotLight(const SpotLight& other)
    : Component(other), color(other.color), intensity(other.intensity), range(other.range), spotAngle(other.spotAngle) {}

const std::vector<SpotLight*>& SpotLight::All() { return Registry(); }

void SpotLight::OnEnable() {
    if (listed_) return;
    Registry().push_back(this);
    listed_ = true;
}

void SpotLight::OnDisable() { Unlist(); }

void SpotLight::Unlist() {
    if (!listed_) return;
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    listed_ = false;
}

void SpotLight::DescribeFields(Fields& out) const {
    out["color"] = color;
    out["intensity"] = intensity;
    out["range"] = range;
    out["spotAngle"] = spotAngle;
}
