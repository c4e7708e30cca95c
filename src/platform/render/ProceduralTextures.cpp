/*
 * Computes textures pixel by pixel from hashed integers. Generate() walks the grid and asks
 * Paint() for each colour, Paint() mixes noise and grain into a pattern, and Get() keeps one
 * finished texture per kind. No random state is carried along, so the same kind, size and seed
 * give the same pixels, whatever was generated before.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {

// Unsigned overflow wraps and is part of the mixing. The shifts carry high bits down, which
// matters because Hash01() keeps only the low 24.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

// A float holds 24-bit integers exactly, and dividing by the largest of them makes both 0 and 1
// reachable.
float Hash01(uint32_t x, uint32_t y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFFFFu) / 16777215.0f; }

// Smooth value noise on a lattice of `cells` per side; wraps so the texture tiles.
float ValueNoise(float u, float v, int cells, uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int ix, int iy) {
        // The remainder of a negative number is negative in C++, hence the added cells. With 8
        // cells, -1 becomes 7 and 8 becomes 0, so the right edge blends into the left.
        const int wx = ((ix % cells) + cells) % cells, wy = ((iy % cells) + cells) % cells;
        return Hash01(static_cast<uint32_t>(wx), static_cast<uint32_t>(wy), seed);
    };
    // This curve is flat at 0 and 1, which hides creases along the lattice lines; 0.25 becomes
    // about 0.16.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = Mathf::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = Mathf::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return Mathf::LerpUnclamped(top, bottom, sy);
}

// Three octaves, in [0,1].
float Fractal(float u, float v, int cells, uint32_t seed) {
    // The weights add up to 1, which keeps the range, and whole-number cell counts keep each
    // octave tiling.
    return 0.5f * ValueNoise(u, v, cells, seed) + 0.3f * ValueNoise(u, v, cells * 2, seed + 1) +
           0.2f * ValueNoise(u, v, cells * 4, seed + 2);
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Color Paint(ProceduralTexture kind, float u, float v, int px, int py, uint32_t seed) {
    // Grain is hashed per pixel rather than per uv, so it stays one pixel fine at any size. The
    // offset 7 keeps its seed apart from the three octave seeds.
    const float grain = Hash01(static_cast<uint32_t>(px), static_cast<uint32_t>(py), seed + 7);
    switch (kind) {
        case ProceduralTexture::Asphalt: {
            const float n = Fractal(u, v, 8, seed);
            // Roughly 7 in 100 pixels get a light speck.
            const float speck = grain > 0.93f ? 0.12f : 0.0f;
            return Shade({0.22f, 0.22f, 0.24f}, 0.8f + 0.35f * n + speck);
        }
        case ProceduralTexture::Brick: {
            // Eight courses, four bricks a course, every other course shifted half a brick.
            const float rows = 8, cols = 4;
            const float y = v * rows;
            const int row = static_cast<int>(y);
            const float x = u * cols + ((row & 1) ? 0.5f : 0.0f);
            const float fx = x - std::floor(x), fy = y - std::floor(y);
            // A brick is twice as wide as it is high, so 0.05 of its width and 0.1 of its height
            // give joints of equal thickness, 0.0125 of the texture.
            const bool mortar = fx < 0.05f || fy < 0.1f;
            if (mortar) return Shade({0.72f, 0.70f, 0.66f}, 0.9f + 0.1f * grain);
            // In a shifted course the brick cut by the right edge continues on the left: at u =
            // 0.9, x is 4.1 and wraps to brick 0, the same tone as at u = 0.05.
            const uint32_t brick = static_cast<uint32_t>(std::floor(x)) % static_cast<uint32_t>(cols);
            const float tone = 0.8f + 0.3f * Hash01(brick, static_cast<uint32_t>(row), seed);
            return Shade({0.62f, 0.27f, 0.20f}, tone * (0.92f + 0.08f * grain));
        }
        case ProceduralTexture::Grass: {
            const float n = Fractal(u, v, 6, seed);
            const float blade = grain > 0.8f ? 0.15f : 0.0f;
            return Shade({0.28f, 0.52f, 0.20f}, 0.75f + 0.4f * n + blade);
        }
        case ProceduralTexture::Stripes: {
            // Four light bands across v on a dark ground: road markings, awnings, barriers.
            const float f = v * 4 - std::floor(v * 4);
            const bool band = f < 0.5f;
            return band ? Shade({0.95f, 0.95f, 0.92f}, 0.95f + 0.05f * grain)
                        : Shade({0.18f, 0.18f, 0.20f}, 0.95f + 0.05f * grain);
        }
        case ProceduralTexture::Concrete: {
            const float n = Fractal(u, v, 5, seed);
            // At 128 pixels this darkens just the first column and row; at 50 or fewer no pixel
            // centre falls inside the seam.
            const bool seam = u < 0.01f || v < 0.01f;
            return Shade({0.66f, 0.66f, 0.64f}, (seam ? 0.7f : 1.0f) * (0.85f + 0.2f * n + 0.05f * grain));
        }
        case ProceduralTexture::Checker: {
            const bool odd = ((static_cast<int>(u * 8) + static_cast<int>(v * 8)) & 1) != 0;
            return odd ? Color(0.55f, 0.55f, 0.55f) : Color::white();
        }
        case ProceduralTexture::SoftDot: {
            const float dx = u * 2 - 1, dy = v * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha reaches zero at the inscribed circle, and the clamp keeps the corners at zero
            // too.
            const float a = Mathf::Clamp01(1.0f - d);
            return {1, 1, 1, a * a * (3 - 2 * a)};
        }
        case ProceduralTexture::None: break;
    }
    return Color::white();
}

}  // namespace

std::shared_ptr<Texture2D> ProceduralTextures::Generate(ProceduralTexture kind, int size, uint32_t seed) {
    size = std::max(8, size);
    auto tex = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so Brick rows stay
            // within 0..7.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                Color32(Paint(kind, u, v, x, y, seed));
        }
    tex->SetPixels(pixels);
    tex->repeat = kind != ProceduralTexture::SoftDot;
    tex->Apply();
    return tex;
}

const std::shared_ptr<Texture2D>& ProceduralTextures::Get(ProceduralTexture kind) {
    static std::array<std::shared_ptr<Texture2D>, 8> cache;
    auto& slot = cache[static_cast<size_t>(kind)];
    // Built on first request and kept for the rest of the program. None is never built, so callers
    // get a null pointer for it. The array is indexed by the enum value and must grow with the
    // enum.
    if (!slot && kind != ProceduralTexture::None) slot = Generate(kind, kind == ProceduralTexture::SoftDot ? 32 : 128);
    return slot;
}

const char* ProceduralTextures::Name(ProceduralTexture kind) {
    switch (kind) {
        case ProceduralTexture::None: return "None";
        case ProceduralTexture::Asphalt: return "Asphalt";
        case ProceduralTexture::Brick: return "Brick";
        case ProceduralTexture::Grass: return "Grass";
        case ProceduralTexture::Stripes: return "Stripes";
        case ProceduralTexture::Concrete: return "Concrete";
        case ProceduralTexture::Checker: return "Checker";
        case ProceduralTexture::SoftDot: return "SoftDot";
    }
    // Reached only by a value outside the listed kinds.
    return "None";
}
