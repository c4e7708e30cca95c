/*
 * Reads the shipped level file and a set of damaged ones through LoadLevelData, which finds
 * levels.json under GameData's root. The fixture gives each test a folder of its own and makes it
 * the root, so a test only has to write or remove the file there before loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/LevelData.h"
#include "platform/storage/GameData.h"

namespace {
class LevelDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: the tests of this file may run side by side.
        folder = std::filesystem::path(::testing::TempDir()) /
                 (std::string("level-data-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        GameData::SetRoot(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Replaces any earlier content, and the file is closed when the statement ends, so it can be
    // loaded straight away.
    void Write(const std::string& text) { std::ofstream(folder / "levels.json") << text; }

    std::filesystem::path folder;
};

TEST(LevelData, TheShippedLevelsReadWhole) {
    GameData::SetRoot(TT_SHIPPED_DATA_DIR);
    LevelData data;
    std::string error;
    ASSERT_TRUE(LoadLevelData(data, error)) << error;
    EXPECT_FALSE(data.openWorldObjective.empty());
    for (const LevelSpec& level : data.levels) EXPECT_FALSE(level.objective.empty());
    EXPECT_EQ(data.levels[1].vehicle, "bike");
    EXPECT_GE(data.levels[1].ramps.size(), 2u);
    EXPECT_EQ(data.levels[3].vehicle, "tank");
    EXPECT_EQ(data.levels[3].vehicleTurn, 180);
}

// A damaged file is reported, never replaced by other levels.
TEST_F(LevelDataTest, ADamagedFileIsAnErrorNamingIt) {
    // The smallest level the cases need, so each text below has just the one fault it is named
    // for.
    const std::string level = R"({"objective": "x", "timer": 10})";
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"missing", "", "levels.json"},
        {"not JSON", "{\"levels\": [", "levels.json"},
        {"no list", "{\"levels\": 3}", "levels: missing or not a list"},
        {"four levels", "{\"levels\": [" + level + "," + level + "," + level + "," + level + "]}", "expected 5 entries, found 4"},
        {"a level without objective", "{\"levels\": [" + level + "," + level + ",{}," + level + "," + level + "]}",
         "levels[2]"},
    };
    for (const auto& c : cases) {
        // An empty text stands for no file at all, so the one left by an earlier case must go.
        if (c.text.empty()) std::filesystem::remove(folder / "levels.json");
        else Write(c.text);
        LevelData data;
        std::string error;
        EXPECT_FALSE(LoadLevelData(data, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}
}  // namespace
