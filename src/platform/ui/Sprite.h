#pragma once
// A picture for images: an area of a texture, with optional borders for nine-slicing
// (the corners keep their size while the middle stretches).
#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Texture2D.h"

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;  // null draws plain white
    Rect uv{0, 0, 1, 1};                 // the area of the texture, 0..1, v up
    Vector2 size{1, 1};                  // the area in pixels
    Vector4 border;                      // pixels kept unstretched: left, bottom, right, top

    // The whole texture (or a pixel area of it) as a sprite.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture2D> texture,
                                          Vector4 border = {});
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture2D> texture,
                                          const Rect& pixels, Vector4 border = {});
};
