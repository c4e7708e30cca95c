/*
 * Feeds damaged data to the loaders of the menu catalog, services, levels and lane rides, and
 * checks that usable values come back with a message saying where the fault is. A file that cannot
 * be parsed yields defaults throughout, while a bad field in a readable file costs only that
 * field. Tests either pass a path directly or point GameData's root at a fixture folder, which the
 * fixture undoes afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    // The loader's verdict is dropped on purpose of the callers' checks: they read `error` and the
    // returned levels, which hold defaults even when loading fails.
    std::vector<LevelSpec> LevelsFrom(const char* folder, std::string& error) {
        GameData::SetRoot(kFixtures / folder);
        LevelData data;
        error.clear();
        LoadLevelData(data, error);
        return data.levels;
    }
    LogCapture log;

private:
    // Read while the fixture is constructed, before a test body can change the root, so TearDown
    // restores the value from before the test.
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
    // A failed load still leaves all five levels in place, so they can be indexed.
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[0].timer, LevelSpec{}.timer);
    EXPECT_NE(error.find("overflow/levels.json: not valid JSON: line 3, column 37: number overflow"), std::string::npos)
        << error;
}

// A goal a billion metres ahead once built a fly-over of 2^31 points.
TEST_F(DataFiles, LevelValuesOutsideTheirRangeFallBackWithALogLine) {
    std::string error;
    const auto levels = LevelsFrom("far-goal", error);
    // An out-of-range value is not an error of the file: the loader only logs it and leaves
    // `error` empty.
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

// A designer's slip in a car or a character gets its file and field named and the street car's
// or the default runner's value, never a black car or a giant.
TEST_F(DataFiles, BrokenCarAndCharacterDefinitionsAreNamedAndKeepSafeValues) {
    const auto file = std::filesystem::temp_directory_path() / "tt_broken_defs.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << R"({"characters": [{"name": "A", "price": 0, "speed": 1, "power": 1, "health": 1, "strength": 1,
        "build": {"height": 9, "shoulders": 0.4, "hips": 0.2, "limbs": 0.1, "torso": 0.2},
        "look": {"skin": [0.8, 0.7, 0.6], "shirt": "red", "trousers": [0, 0, 0], "shoes": [0, 0, 0], "hair": [0, 0]}}],
      "vehicles": [{"name": "V", "price": 0, "indexInGamePlay": 0, "colour": [2, 0, 0], "trim": [0, 0, 0],
        "cabin": [2, 0.5, 0], "mass": -5, "wheelRadius": 0.3, "maxSpeed": 150, "motorTorque": 1000,
        "brakeTorque": 900, "drive": "hover", "camera": [2, 6, 9]}],
      "guns": [{"name": "G", "price": 0, "accuracy": 1, "firerate": 1, "damage": 1, "range": 1, "colour": [1, 1, 1]}]})";
    const MenuCatalog c = MenuCatalog::Load(file);
    // Removed before the first assertion, since a failing ASSERT returns early and would leave the
    // file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(c.cars.size(), 1u);
    ASSERT_EQ(c.characters.size(), 1u);
    // A default-built design is the yardstick, so these checks follow the defaults if they change.
    const CarDesign street;
    const CarDesign& car = c.cars[0].design;
    // The file's colour has a red of 2, outside 0..1, so the whole colour is refused rather than
    // clamped.
    EXPECT_EQ(car.paint, street.paint);
    EXPECT_EQ(car.body, street.body);
    EXPECT_EQ(car.mass, street.mass);
    EXPECT_EQ(car.drive, CarDrive::Front);
    EXPECT_EQ(car.maxSpeed, 150) << "the good figures stay";
    EXPECT_GT(c.cars[0].info.speed, 0) << "bars from the figures that stayed";
    const MenuCatalog::Character& runner = c.characters[0];
    EXPECT_EQ(runner.build.height, HumanoidBuild{}.height);
    // The shoulders come from the same "build" object as the refused height of 9, which shows that
    // fields are judged one by one.
    EXPECT_EQ(runner.build.shoulderWidth, 0.4f);
    EXPECT_EQ(runner.look.shirt, CharacterLook{}.shirt);
    // The file gives hair two numbers where three are needed.
    EXPECT_EQ(runner.look.hair, CharacterLook{}.hair);
    for (const char* line : {"vehicles[0]: colour: expected [r, g, b] of values 0..1", "vehicles[0]: body: missing",
                             "vehicles[0]: mass: value -5 is outside [100, 20000]",
                             "vehicles[0]: drive: 'hover' is not front, rear or all",
                             "characters[0]: build: height: value 9 is outside [1.2, 2.4]",
                             "characters[0]: look: shirt: expected [r, g, b]", "characters[0]: look: hair: expected"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(DataFiles, LaneRidesKeepTheGoodEntriesOfAFileAndTheBuiltInOnesWhenItIsBroken) {
    GameData::SetRoot(kFixtures / "lane-rides");
    const std::vector<LaneRideSpec> rides = LoadLaneRides();
    // An entry of unknown kind is dropped whole, and the log counts two of those. An entry with a
    // bad look, speed or tuning stays and takes the default for that field.
    ASSERT_EQ(rides.size(), 2u);
    EXPECT_EQ(rides[0].kind, RideKind::Rush);
    EXPECT_EQ(rides[0].look, 2);
    EXPECT_EQ(rides[0].speed, 30);
    EXPECT_EQ(rides[0].tuning.value("acceleration", 0), 14);  // names are checked when the ride is built
    EXPECT_TRUE(rides[1].tuning.is_null());
    EXPECT_TRUE(log.Contains("a ride's \"tuning\" is not an object"));
    EXPECT_EQ(rides[1].kind, RideKind::Heavy);
    EXPECT_EQ(rides[1].look, LaneRideSpec{}.look);
    EXPECT_EQ(rides[1].speed, LaneRideSpec{}.speed);
    EXPECT_EQ(log.Count("a ride of no known kind"), 2);
    EXPECT_TRUE(log.Contains("look: value 9 is outside [0, 4]"));
    EXPECT_TRUE(log.Contains("speed: value 1000 is outside [2, 40]"));

    GameData::SetRoot(kFixtures / "lane-rides-broken");
    // When the file as a whole is broken, the complete built-in set of four is returned.
    EXPECT_EQ(LoadLaneRides().size(), 4u);
    EXPECT_TRUE(log.Contains("the built-in lane rides stand"));
}
