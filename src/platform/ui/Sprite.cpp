/*
 * Builds sprites by converting a pixel area of a texture into 0..1 coordinates, with the
 * whole-texture overload passing its full rectangle to the other.
 */
#include "platform/ui/Sprite.h"

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture2D> texture, Vector4 border) {
    const Rect all(0, 0, texture ? static_cast<float>(texture->width()) : 1.0f,
                   texture ? static_cast<float>(texture->height()) : 1.0f);
    return Create(std::move(name), std::move(texture), all, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture2D> texture,
                                       const Rect& pixels, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // Without a texture the divisors are 1, which avoids dividing by zero.
    const float w = texture ? static_cast<float>(texture->width()) : 1.0f;
    const float h = texture ? static_cast<float>(texture->height()) : 1.0f;
    // In a texture 128 wide, an area at x = 32 with width 64 becomes 0.25 and 0.5.
    s->uv = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
    s->size = pixels.size();
    s->border = border;
    s->texture = std::move(texture);
    return s;
}
