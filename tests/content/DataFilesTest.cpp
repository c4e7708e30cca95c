#include <gtest/gtest.h>

#include <filesystem>

#include "content/LaneRide.h"
#include "content/LevelData.h"
#include "menus/MenuCatalog.h"
#include "platform/services/ServicesConfig.h"
#include "platform/storage/GameData.h"
#include "support/EngineFixture.h"

namespace {
const std::filesystem::path kFixtures = TT_FIXTURES_DIR;

class DataFiles : public ::testing::Test {
protected:
    void TearDown() override { GameData::SetRoot(previous_); }
    std::vector<LevelSpec> LevelsFrom(const char* folder, std::string& error) {
        GameData::SetRoot(kFixtures / folder);
        LevelData data;
        error.clear();
        LoadLevelData(data, error);
        return data.levels;
    }
    LogCapture log;

private:
    std::filesystem::path previous_ = GameData::Root();
};
}  // namespace

// 1e999 in a data file once escaped the reader as an exception and ended the game.
TEST_F(DataFiles, ANumberTooLargeIsReportedWithItsFileAndLineAndTheDefaultsServe) {
    const MenuCatalog catalog = MenuCatalog::Load(kFixtures / "overflow" / "catalog.json");
    EXPECT_FALSE(catalog.characters.empty());
    EXPECT_TRUE(log.Contains("overflow/catalog.json: not valid JSON: line 3, column 31: number overflow"));

    ServicesConfig services;
    EXPECT_FALSE(LoadServicesConfig(kFixtures / "overflow" / "services.json", services));
    EXPECT_TRUE(log.Contains("overflow/services.json: not valid JSON: line 3, column 26: number overflow"));

    std::string error;
    const auto levels = LevelsFrom("overflow", error);
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[0].timer, LevelSpec{}.timer);
    EXPECT_NE(error.find("overflow/levels.json: not valid JSON: line 3, column 37: number overflow"), std::string::npos)
        << error;
}

// A goal a billion metres ahead once built a fly-over of 2^31 points.
TEST_F(DataFiles, LevelValuesOutsideTheirRangeFallBackWithALogLine) {
    std::string error;
    const auto levels = LevelsFrom("far-goal", error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[0].goalAhead, 0.0f);
    EXPECT_EQ(levels[1].timer, LevelSpec{}.timer);
    EXPECT_EQ(levels[2].kills, 0);
    EXPECT_TRUE(log.Contains("levels[0]: goalAhead: value 1000000000 is outside [0, 400]"));
    EXPECT_TRUE(log.Contains("levels[1]: timer: value -5 is outside [1, 3600]"));
    EXPECT_TRUE(log.Contains("levels[2]: kills: value 2147483647 is outside [0, 100]"));
    // The rest of the file still counts.
    EXPECT_EQ(levels[3].vehicle, "tank");
}

TEST_F(DataFiles, LaneRidesKeepTheGoodEntriesOfAFileAndTheBuiltInOnesWhenItIsBroken) {
    GameData::SetRoot(kFixtures / "lane-rides");
    const std::vector<LaneRideSpec> rides = LoadLaneRides();
    ASSERT_EQ(rides.size(), 2u);
    EXPECT_EQ(rides[0].kind, RideKind::Rush);
    EXPECT_EQ(rides[0].look, 2);
    EXPECT_EQ(rides[0].speed, 30);
    EXPECT_EQ(rides[1].kind, RideKind::Heavy);
    EXPECT_EQ(rides[1].look, LaneRideSpec{}.look);
    EXPECT_EQ(rides[1].speed, LaneRideSpec{}.speed);
    EXPECT_EQ(log.Count("a ride of no known kind"), 2);
    EXPECT_TRUE(log.Contains("look: value 9 is outside [0, 4]"));
    EXPECT_TRUE(log.Contains("speed: value 1000 is outside [2, 40]"));

    GameData::SetRoot(kFixtures / "lane-rides-broken");
    EXPECT_EQ(LoadLaneRides().size(), 4u);
    EXPECT_TRUE(log.Contains("the built-in lane rides stand"));
}
