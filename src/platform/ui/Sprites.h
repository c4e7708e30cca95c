#pragma once
// Pictures drawn in code, so the game needs no image files: panels and buttons
// (rounded rectangles, sliced), discs, country flags, player faces and icons. Each is made
// once and shared. White shapes are meant to be tinted by the image colour; coins, gems,
// stars, flags and faces carry their own colours.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

class Sprites {
  public:
    // White, nine-sliced with `radius`-pixel corners (use Image type Sliced).
    static std::shared_ptr<Sprite> RoundedRect(int radius = 24);
    static std::shared_ptr<Sprite> Circle();
    // A white ring, thickness as a fraction of the radius.
    static std::shared_ptr<Sprite> Ring(float thickness = 0.2f);

    // By ISO code ("FR", "DE", "JP"...; any case). An unknown code gives a grey flag and a
    // warning once.
    static std::shared_ptr<Sprite> Flag(std::string_view countryCode);
    static const std::vector<std::string>& FlagCodes();

    // Faces for player profiles; the index wraps around.
    static std::shared_ptr<Sprite> Avatar(int index);
    static int avatarCount();

    // "coin", "gem", "lock", "play", "pause", "home", "restart", "settings", "gear",
    // "star", "check", "close", "arrow" (= right), "arrow_left", "arrow_right",
    // "arrow_up", "arrow_down", "heart", "sound", "mute", "music", "info", "video",
    // "cart", "plus", "minus", "menu". Unknown names give a question-mark tile and a
    // warning once.
    static std::shared_ptr<Sprite> Icon(std::string_view name);
    static const std::vector<std::string>& IconNames();
};
