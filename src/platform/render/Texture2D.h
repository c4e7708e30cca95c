#pragma once
// A CPU-side RGBA8 image. Row 0 is the bottom row. The renderer keeps the GPU copy and
// re-uploads it lazily whenever version() has moved since its last upload.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

class Texture2D {
public:
    // Sizes below 1 are raised to 1. New pixels are opaque white.
    Texture2D(int width, int height);
    // A copy is a new texture with its own id and GPU copy.
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color32>& pixels() const { return pixels_; }

    // Out-of-range coordinates are ignored by SetPixel and give clear black from GetPixel.
    void SetPixel(int x, int y, Color32 c);
    Color32 GetPixel(int x, int y) const;
    // A vector of the wrong size is rejected with a warning and leaves the pixels unchanged.
    void SetPixels(const std::vector<Color32>& pixels);
    // Marks the pixels for upload; call after a batch of SetPixel/SetPixels.
    void Apply() { ++version_; }
    uint32_t version() const { return version_; }
    // Unique for the life of the process; GPU caches key on it.
    uint64_t id() const { return id_; }

    // Nearest-neighbour sampling (pixel fonts, crisp icons) instead of bilinear with mipmaps.
    bool pointFilter = false;
    // Wrap the uvs (tiling ground textures) instead of clamping at the edges.
    bool repeat = false;

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    uint64_t id_;
    uint32_t version_ = 1;
};
