/*
 * Turns layer names and numbers into bit masks, backed by one table of 32 names shared by the
 * whole program. Lookups, renaming and resetting all go through that table. A bad entry in a mask
 * list is logged and skipped, so the other layers still count.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Log.h"

namespace {
std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    // Slots not set below stay empty strings, which is how an unnamed layer is marked.
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
    return names;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogWarning("LayerMask: unknown layer name '" + std::string(name) +
                              "' left out of the mask");
            continue;
        }
        // "Default" and "Water" give 1 | 16 = 17; a repeated layer changes nothing.
        mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::GetMask(std::initializer_list<int> layers) {
    int mask = 0;
    for (int layer : layers) {
        if (!ValidLayer(layer)) {
            Debug::LogWarning("LayerMask: layer " + std::to_string(layer) +
                              " is outside 0..31, left out of the mask");
            continue;
        }
        mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 with the default names.
    if (name.empty()) return -1;
    auto& names = Names();
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return ValidLayer(layer) ? Names()[static_cast<size_t>(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (!ValidLayer(layer)) {
        Debug::LogWarning("LayerMask: cannot name layer " + std::to_string(layer) + ", it is outside 0..31");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
}

void LayerMask::ResetLayerNames() {
    Names() = DefaultNames();
}
