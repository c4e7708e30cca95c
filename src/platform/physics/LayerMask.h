#pragma once
// Layer masks and the layer name table (32 layers; a mask has bit n set for layer n).
#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;

    // Mask of the named layers; unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // Mask of the given layer numbers; numbers outside 0..31 are logged and left out.
    static int GetMask(std::initializer_list<int> layers);
    // Layer number of a name, or -1.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" when it has none.
    static std::string LayerToName(int layer);
    // Names a layer (an empty name clears it). The defaults are Default=0, TransparentFX=1,
    // "Ignore Raycast"=2, Water=4, UI=5.
    static void SetLayerName(int layer, std::string_view name);
    static void ResetLayerNames();
};
