/*
 * Paints the stock white shapes on first request and keeps each under a string key. RoundedRect
 * and Ring normalise their argument before it goes into the key, so requests that would paint the
 * same picture share one sprite.
 */
#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ui/SpritePainter.h"

namespace {
constexpr int kShape = 128;
constexpr Color kWhite = Color::white();

std::shared_ptr<Sprite> Finish(const std::string& name, const SpritePainter& p, Vector4 border = {}) {
    return Sprite::Create(name, p.ToTexture(), border);
}
}  // namespace

std::shared_ptr<Sprite> Sprites::Shared(const std::string& key,
                                        const std::function<std::shared_ptr<Sprite>()>& make) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // The right side is evaluated first, so make may call Shared itself, and an exception from it
    // leaves no empty entry behind.
    return cache[key] = make();
}

std::shared_ptr<Sprite> Sprites::RoundedRect(int radius) {
    radius = std::clamp(radius, 1, 64);
    return Shared("rounded_" + std::to_string(radius), [radius] {
        // Two corners plus four pixels between them. Radius 24 gives 52 pixels with borders of 25,
        // leaving 2 in the middle to stretch.
        const int size = radius * 2 + 4;
        SpritePainter p(size, size);
        p.FillRoundedRect(Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                          static_cast<float>(radius), kWhite);
        const float b = static_cast<float>(radius + 1);
        return Finish("rounded_" + std::to_string(radius), p, {b, b, b, b});
    });
}

std::shared_ptr<Sprite> Sprites::Circle() {
    return Shared("circle", [] {
        SpritePainter p(kShape, kShape);
        // Half a pixel short of the canvas edge, so the outline can fade out inside the picture.
        p.FillCircle({64, 64}, 63.5f, kWhite);
        return Finish("circle", p);
    });
}

std::shared_ptr<Sprite> Sprites::Ring(float thickness) {
    // Whole percents limit the number of different keys: 0.2 becomes 20, with an inner radius of
    // 50.8. At 100 the hole vanishes.
    const int percent = std::clamp(static_cast<int>(std::lround(thickness * 100)), 1, 100);
    return Shared("ring_" + std::to_string(percent), [percent] {
        SpritePainter p(kShape, kShape);
        p.FillRing({64, 64}, 63.5f, 63.5f * (1 - percent / 100.0f), kWhite);
        return Finish("ring_" + std::to_string(percent), p);
    });
}

std::shared_ptr<Sprite> Sprites::Checkmark() {
    return Shared("checkmark", [] {
        SpritePainter p(kShape, kShape);
        // Both strokes meet at (52, 36), the low point as y runs up, and their round ends close
        // the joint.
        p.FillLine({24, 66}, {52, 36}, 18, kWhite);
        p.FillLine({52, 36}, {106, 94}, 18, kWhite);
        return Finish("checkmark", p);
    });
}
