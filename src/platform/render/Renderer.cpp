#include "platform/render/Renderer.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonMath.h"

namespace {
// Never destroyed: components held by other statics may leave it during exit.
std::vector<Renderer*>& Registry() {
    static auto* all = new std::vector<Renderer*>();
    return *all;
}
}  // namespace

Renderer::Renderer(const Renderer& other)
    : Component(other),
      material(other.material),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      kind_(other.kind_) {}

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

void Renderer::DescribeFields(Fields& out) const {
    out["isVisible"] = visible_;
    out["castShadows"] = castShadows;
    out["receiveShadows"] = receiveShadows;
    out["color"] = drawMaterial().color;
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

const Material& Renderer::DefaultMaterial() {
    static const Material fallback(Color(0.8f, 0.8f, 0.8f));
    return fallback;
}
