/*
 * Checks that changed preferences reach the disk at the end of a frame, once per frame, and that a
 * failed write keeps the values in memory and is reported once. PlayerPrefs and the PersistentData
 * root are static, so the fixture points the root at a new folder and resets the preferences
 * around each test. Writes are driven by Engine::RunFrame while a PrefsFlush exists, or by a
 * direct Flush.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsFlush.h"

namespace {
class PrefsFlushTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentData::SetRoot(dir.Path());
        PlayerPrefs::Reset();
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        // CannotSave is static and outlives a PrefsFlush, so a success is noted here for the next
        // test.
        PrefsFlush::NoteWrite(true);
    }
    // Reset drops the values in memory, so the number can only come from the file; -1 means the
    // key was not there.
    std::string OnDisk() {
        PlayerPrefs::Reset();
        PlayerPrefs::Load();
        return std::to_string(PlayerPrefs::GetInt("Coins", -1));
    }
    TempDir dir;
};
}  // namespace

TEST_F(PrefsFlushTest, AFramesChangesAreOnDiskWhenTheFrameEnds) {
    Engine engine;
    PrefsFlush flush;
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(flush.saves(), 0);  // nothing changed, nothing written
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));

    PlayerPrefs::SetInt("Coins", 1500);
    PlayerPrefs::SetInt("HighestUnlockedLevel", 1);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(flush.saves(), 1);  // one write for the whole frame
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_EQ(OnDisk(), "1500");
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(flush.saves(), 1);
}

// With a folder that cannot be written the game plays on; the player is told once.
TEST_F(PrefsFlushTest, AFailedWriteIsReportedOnceAndRetriedLater) {
    WriteBytes(dir / "file", "");
    // The root is now a regular file, so nothing can be created beneath it.
    PersistentData::SetRoot(dir / "file");
    Engine engine;
    PrefsFlush flush;
    LogCapture log;
    PlayerPrefs::SetInt("Coins", 1500);
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(PrefsFlush::CannotSave());
    // The failed attempt counts as a save, and ten frames, about 0.17 s, are too short for a
    // retry.
    EXPECT_EQ(flush.saves(), 1);  // not once a frame
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1500);
    int notices = 0;
    for (const auto& line : log.At(LogLevel::Error)) notices += line.find("Progress cannot be saved") != std::string::npos;
    EXPECT_EQ(notices, 1);

    PersistentData::SetRoot(dir.Path());
    EXPECT_TRUE(flush.Flush());
    EXPECT_FALSE(PrefsFlush::CannotSave());
    EXPECT_EQ(OnDisk(), "1500");
}
