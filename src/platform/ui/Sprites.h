#pragma once
// Pictures drawn in code, so the game needs no image files. The engine's own shapes are white,
// meant to be tinted by the image colour: panels and buttons (rounded rectangles, sliced),
// discs, rings and the toggle's tick. The game paints its own pictures through `Shared`, so
// that each of them, too, is made once and shared.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

class Sprites {
  public:
    // White, nine-sliced with `radius`-pixel corners (use Image type Sliced).
    static std::shared_ptr<Sprite> RoundedRect(int radius = 24);
    static std::shared_ptr<Sprite> Circle();
    // A white ring, thickness as a fraction of the radius.
    static std::shared_ptr<Sprite> Ring(float thickness = 0.2f);
    // A white tick, 128 pixels square.
    static std::shared_ptr<Sprite> Checkmark();

    // The sprite kept under `key`; `make` paints it the first time the key is asked for.
    static std::shared_ptr<Sprite> Shared(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make);
};
