/*
 * Checks how progress is saved, loaded, rejected and deleted, using real files in a private
 * temporary folder. LoadProgress writes the first save, EditSave changes a field on disk, and
 * Restart loads the file into a new record as a second launch would. The outcome is read from
 * SaveData::Instance, from the file itself and from the captured log. Save root, preferences and
 * record are shared by the whole process, so SetUp replaces them before a test runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/services/Device.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/GPDataBase.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

class SaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("tt-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        PersistentData::SetRoot(dir);
        PlayerPrefs::Reset();
        SaveData::Instance = std::make_unique<SaveData>();
    }
    void TearDown() override { fs::remove_all(dir); }

    nlohmann::json ReadSave() {
        std::string text;
        ReadFile(GPDataBase::GetSavePath(), text);
        return nlohmann::json::parse(text);
    }
    // Rewrites one field and leaves the stored hash as it was, so a change to a field covered by
    // the hash no longer matches it.
    void EditSave(const char* field, const nlohmann::json& value) {
        auto j = ReadSave();
        j[field] = value;
        WriteFileAtomically(GPDataBase::GetSavePath(), j.dump(4));
    }
    void Restart() {
        // A new record holds no values from before, so what a test finds afterwards came from the
        // load.
        SaveData::Instance = std::make_unique<SaveData>();
        GPDataBase::LoadProgress();
    }

    fs::path dir;
    LogCapture log;
};

TEST_F(SaveFile, FirstStartWritesDefaultsWithAHashAndTouchesNoPreference) {
    GPDataBase::LoadProgress();
    auto j = ReadSave();
    EXPECT_EQ(j["firstTime"], true);
    EXPECT_EQ(j["musicVol"], 1.0);
    EXPECT_EQ(j["sfxVol"], 1.0);
    EXPECT_TRUE(std::regex_match(j["hashOfSaveData"].get<std::string>(), std::regex("[0-9a-f]{64}")));
    // A first start must neither change a preference in memory nor write the preference file.
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_FALSE(fs::exists(dir / PlayerPrefs::kFileName));
    // Fields in the order of the record.
    auto text = ReadSave().dump();
    EXPECT_LT(text.find("\"firstTime\""), text.find("\"hashOfSaveData\""));
    EXPECT_LT(text.find("\"hashOfSaveData\""), text.find("\"weatherData\""));
}

TEST_F(SaveFile, RaisedCoinsResetTheProgressWithOneWarning) {
    GPDataBase::LoadProgress();
    EditSave("coins", 99999);
    Restart();
    EXPECT_EQ(SaveData::Instance->coins, 0);
    // The reset has to reach the disk as well, or the next start would find the raised value
    // again.
    EXPECT_EQ(ReadSave()["coins"], 0);
    // The log covers the first start and the restart together, so these counts are totals over
    // both loads.
    EXPECT_EQ(log.Count("Save file modification detected, Resetting your progress !"), 1);
    EXPECT_EQ(log.Count("Game save file successfully loaded from: "), 1);
}

TEST_F(SaveFile, AnUncoveredFieldLoadsWithoutAReset) {
    GPDataBase::LoadProgress();
    // This field is not part of the hash, so the edited value is taken over as it is.
    EditSave("lastSelectedWeather", 3);
    Restart();
    EXPECT_EQ(SaveData::Instance->lastSelectedWeather, 3);
    EXPECT_EQ(log.Count("modification detected"), 0);
}

// A wrong type once ended the game at every start: now each is a reset with the file kept.
TEST_F(SaveFile, ADamagedOrMistypedFileIsKeptAsideAndReset) {
    const char* fixtures[] = {"not-json.json",        "isUnlocked-number.json", "isUnlocked-text.json",
                              "isUnlocked-null.json", "coins-text.json",        "coins-overflow.json"};
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        // Emptying the folder each round removes the copy set aside for the previous fixture, so
        // exactly one is expected below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fs::path(TT_FIXTURES_DIR) / "save" / name, GPDataBase::GetSavePath());
        // A capture for each fixture keeps the counts from adding up over the loop.
        LogCapture seen;
        Restart();
        EXPECT_TRUE(SaveData::Instance->firstTime);
        EXPECT_TRUE(SaveData::Instance->levelData.empty());
        EXPECT_EQ(ReadSave()["firstTime"], true);
        EXPECT_EQ(seen.Count("Save file modification detected"), 1);
        EXPECT_EQ(seen.Count("is damaged"), 1);
        std::vector<std::string> aside;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("SavedGame.json.corrupt-", 0) == 0)
                aside.push_back(e.path().filename().string());
        // Has to be an assertion that ends the test, because aside[0] is read next.
        ASSERT_EQ(aside.size(), 1u);
        std::string kept, original;
        ReadFile(dir / aside[0], kept);
        ReadFile(fs::path(TT_FIXTURES_DIR) / "save" / name, original);
        // The copy must equal the fixture byte for byte, so nothing of the player's file is lost
        // in the reset.
        EXPECT_EQ(kept, original);
    }
}

TEST_F(SaveFile, DeleteProgressWithoutAFileKeepsThePreferences) {
    PlayerPrefs::SetInt(PrefKeys::Coins, 50);
    // With no save on disk the call leaves the coins alone. The second call, after LoadProgress
    // has written a file, removes both the save and the preference.
    GPDataBase::DeleteProgress();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 50);
    GPDataBase::LoadProgress();
    GPDataBase::DeleteProgress();
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::Coins));
    EXPECT_FALSE(fs::exists(GPDataBase::GetSavePath()));
}

TEST_F(SaveFile, SpinWheelDefaultIsThreeHundredWhereOthersReadZero) {
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins, PrefKeys::SpinWheelCoinsDefault), 300);
    // The 300 is a fallback handed to a single read and is not stored, so reading the same key
    // without it still gives 0.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 0);
}

TEST_F(SaveFile, OpenFileHandsOnlyAnExistingSaveToTheLauncher) {
    std::vector<std::string> opened;
    Device::SetUrlLauncher([&](const std::string& what) {
        opened.push_back(what);
        return true;
    });
    GPDataBase::OpenFile();  // no file yet: nothing
    GPDataBase::LoadProgress();
    GPDataBase::OpenFile();
    // The launcher refers to the local vector, so it is removed before the assertion, which could
    // leave the function early.
    Device::SetUrlLauncher(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GPDataBase::GetSavePath().string());
}
