/*
 * Keeps the list of enabled spot lights that All() hands out, with listed_ recording whether this
 * light is in it.
 */
#include "platform/render/SpotLight.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/JsonMath.h"

namespace {
// Never destroyed: components held by other statics may leave it during exit.
std::vector<SpotLight*>& Registry() {
    static auto* all = new std::vector<SpotLight*>();
    return *all;
}
}  // namespace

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
    // Erasing by value keeps the order of the remaining lights. Disabling and the destructor both
    // come through here, and listed_ makes the second call harmless.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    listed_ = false;
}

void SpotLight::ListFields(FieldTable& t) {
    t.Unshown([&] { Component::ListFields(t); });
    t("color", color);
    t("intensity", intensity);
    t("range", range);
    t("spotAngle", spotAngle);
}
