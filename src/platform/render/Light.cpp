/*
 * Keeps a process-wide list of enabled lights and picks the one to use. OnEnable adds a light,
 * OnDisable and the destructor take it out, and listed_ makes repeated calls do nothing, so a
 * light is in the list at most once.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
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

Vector3 Light::direction() const { return transform()->forward(); }

Light* Light::Active() {
    // A disabled sun is passed over. The fallback is the light listed longest, so disabling and
    // enabling a light again sends it to the back.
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

void Light::ListFields(FieldTable& t) {
    t.Unshown([&] { Component::ListFields(t); });
    t("color", color);
    t("intensity", intensity);
    t("shadows", shadows);
    t.Copied(shadowStrength);
    t.Copied(shadowBias);
}
