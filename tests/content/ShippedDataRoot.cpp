// The content tests build the game's own cars, characters and levels: from its shipped data.
#include <gtest/gtest.h>

#include "platform/storage/GameData.h"

namespace {
class ShippedDataRoot : public ::testing::Environment {
public:
    void SetUp() override { GameData::SetRoot(TT_SHIPPED_DATA_DIR); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new ShippedDataRoot);
}  // namespace
