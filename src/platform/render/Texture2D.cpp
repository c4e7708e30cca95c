/*
 * Holds an image in memory as one row-major vector and gives each texture object its own id. Pixel
 * writes only touch that vector; it is the version, moved by Apply(), that tells the renderer to
 * upload again.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Log.h"

namespace {
uint64_t NextTextureId() {
    // Atomic, so textures built on different threads still get different ids. Counting starts at
    // 1.
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(255, 255, 255, 255)),
      id_(NextTextureId()) {}

Texture2D::Texture2D(const Texture2D& other)
    : pointFilter(other.pointFilter),
      repeat(other.repeat),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      id_(NextTextureId()) {}

// The target keeps its own id, so its cached GPU copy stays matched to it, and Apply() makes that
// copy stale even when the sizes are equal.
Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (this == &other) return *this;
    pointFilter = other.pointFilter;
    repeat = other.repeat;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    Apply();
    return *this;
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Rows are stored one after another: in a texture 4 wide, (2, 1) lands at index 1 * 4 + 2 = 6.
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixels(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Debug::LogWarning("Texture2D::SetPixels: got " + std::to_string(pixels.size()) + " pixels for a " +
                          std::to_string(width_) + "x" + std::to_string(height_) + " texture; ignored");
        return;
    }
    pixels_ = pixels;
}
