#pragma once
// Faces for player profiles, painted in code (128×128, each in its own colours).
#include <memory>

#include "platform/ui/Sprite.h"

class Avatars {
  public:
    // The index wraps around.
    static std::shared_ptr<Sprite> Get(int index);
    static int count();
};
