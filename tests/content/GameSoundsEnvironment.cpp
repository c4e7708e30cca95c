// The templates and scenes built in these tests play the game's own sounds, as in the game.
#include <gtest/gtest.h>

#include "content/sound/GameSounds.h"

namespace {
class GameSoundsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { AddGameSounds(); }
};

[[maybe_unused]] ::testing::Environment* const kGameSounds =
    ::testing::AddGlobalTestEnvironment(new GameSoundsEnvironment);
}  // namespace
