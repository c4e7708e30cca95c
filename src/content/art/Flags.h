#pragma once
// Country flags for the player's profile, painted in code (96×64, each in its own colours).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

class Flags {
  public:
    // By ISO code ("FR", "DE", "JP"...; any case). An unknown code gives a grey flag and a
    // warning once.
    static std::shared_ptr<Sprite> Get(std::string_view countryCode);
    static const std::vector<std::string>& Codes();
};
