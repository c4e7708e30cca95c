#pragma once
// The game's icons, painted in code (128×128). White ones are meant to be tinted by the image
// colour; coins, gems and stars carry their own colours.
#include <memory>
#include <string_view>

#include "platform/ui/Sprite.h"

class Icons {
  public:
    // "coin", "gem", "lock", "play", "pause", "home", "restart", "settings", "gear",
    // "star", "check", "close", "arrow" (= right), "arrow_left", "arrow_right",
    // "arrow_up", "arrow_down", "heart", "sound", "mute", "music", "info", "video",
    // "cart", "plus", "minus", "menu". Unknown names give a question-mark tile and a
    // warning once.
    static std::shared_ptr<Sprite> Get(std::string_view name);
};
