#include "platform/render/Renderer.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/JsonMath.h"

namespace {
// Never destroyed: components held by other statics may leave it during exit.
std::vector<Renderer*>& Registry() {
    static auto* all = new std::vector<Renderer*>();
    return *all;
}
}  // namespace

void Renderer::OnEnable() {
    if (slot_ >= 0) return;
    auto& all = Registry();
    slot_ = static_cast<int>(all.size());
    all.push_back(this);
}

void Renderer::OnDisable() {
    visible_ = false;
    Unlist();
}

void Renderer::Unlist() {
    if (slot_ < 0) return;
    // Swap-remove keeps leaving O(1); draw order is decided by sorting, not by this list.
    auto& all = Registry();
    Renderer* last = all.back();
    all[static_cast<size_t>(slot_)] = last;
    last->slot_ = slot_;
    all.pop_back();
    slot_ = -1;
}

void Renderer::ListFields(FieldTable& t) {
    t.Unshown([&] { Component::ListFields(t); });
    t.Show("isVisible", visible_);
    t("castShadows", castShadows);
    t("receiveShadows", receiveShadows);
    t.Show("color", [this] { return drawMaterial().color; });
    t.Copied(material);
    t.Copied(kind_);
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

const Material& Renderer::DefaultMaterial() {
    static const Material fallback(Color(0.8f, 0.8f, 0.8f));
    return fallback;
}
