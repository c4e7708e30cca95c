/*
 * Tests PlayerPrefs as a store held in memory that goes to prefs.json through Save and comes back
 * through Load. Its state is shared by the whole process, so the fixture points it at a temporary
 * folder and resets it around each test. The later tests damage the file in different ways: a bad
 * entry is dropped alone, while a file that cannot be read at all is moved aside and the backup
 * from the previous save is tried.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "StorageTestSupport.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentData::SetRoot(dir.Path());
        // Reset comes after SetRoot, so nothing held from an earlier root carries over into this
        // test's folder.
        PlayerPrefs::Reset();
    }
    void TearDown() override { PlayerPrefs::Reset(); }
    std::filesystem::path PrefsFile() const { return dir / "prefs.json"; }

    TempDir dir;
};
}  // namespace

TEST_F(PlayerPrefsTest, ValuesByKindWithDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetInt("Coins", 250);
    PlayerPrefs::SetFloat("Volume", 0.75f);
    PlayerPrefs::SetString("Name", "Rex");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", -1.0f), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("Name", "x"), "Rex");

    // Another kind reads as the default; setting another kind replaces the value.
    EXPECT_EQ(PlayerPrefs::GetFloat("Coins", 9.0f), 9.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Coins", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", 4), 4);
    PlayerPrefs::SetString("Coins", "many");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Coins"), "many");

    EXPECT_TRUE(PlayerPrefs::HasKey("Volume"));
    PlayerPrefs::DeleteKey("Volume");
    // Deleting a key that does not exist must be harmless.
    PlayerPrefs::DeleteKey("never set");
    EXPECT_FALSE(PlayerPrefs::HasKey("Volume"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Name"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
}

TEST_F(PlayerPrefsTest, DirtyUntilSavedOrLoaded) {
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    PlayerPrefs::SetInt("Level", 3);
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::IsDirty());

    PlayerPrefs::SetInt("Level", 3);  // same value: nothing to save
    // Only a real change marks the store dirty, so deleting an absent key leaves it as it was.
    PlayerPrefs::DeleteKey("absent");
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    PlayerPrefs::SetFloat("Level", 3.0f);  // same number, other kind: a change
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    // Load drops the unsaved float and reads the int 3 back from the file, so memory and disk
    // agree again.
    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::IsDirty());
}

TEST_F(PlayerPrefsTest, SaveAndLoadRoundTrip) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("whole", 3);
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::SetFloat("time", 75.9f);
    PlayerPrefs::SetFloat("tiny", -1.17549435e-38f);
    PlayerPrefs::SetFloat("three", 3.0f);
    // JSON has no number for infinity or NaN, so the file must carry these three in some other
    // form for them to come back below.
    PlayerPrefs::SetFloat("inf", inf);
    PlayerPrefs::SetFloat("-inf", -inf);
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("text", "quote \" backslash \\ newline \n ü 車");
    // The empty string is a valid key, distinct from a missing one.
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetString("blank", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Neither a temp file nor a backup is left: there was no earlier file for this first save to
    // replace.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});

    // Reset clears memory but not the file, so the values checked below can only come from disk.
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("whole"));
    LogCapture log;
    PlayerPrefs::Load();
    EXPECT_EQ(log.Count(), 0u);

    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    // Kinds survive: an int stays an int and a whole float stays a float.
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("three", -1.0f), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("three", -1), -1);
    // The comparison is exact, so the text in the file must hold enough digits to give back the
    // same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("time"), 75.9f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), -1.17549435e-38f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), inf);
    EXPECT_EQ(PlayerPrefs::GetFloat("-inf"), -inf);
    // NaN is not equal to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetString("text"), "quote \" backslash \\ newline \n ü 車");
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    // GetString returns "" for a missing key as well, so only HasKey can show that the blank value
    // was saved.
    EXPECT_TRUE(PlayerPrefs::HasKey("blank"));

    // Loading again replaces what is in memory rather than merging into it.
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8DoesNotBreakSaving) {
    // The bytes ff and fe never occur in UTF-8. The literal is split because "\xfeb" would be read
    // as one longer hex escape.
    PlayerPrefs::SetString("bad", std::string("a\xff\xfe"
                                              "b"));
    PlayerPrefs::SetInt("kept", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
    // Only the outer letters are fixed; what the two invalid bytes turn into is left open.
    EXPECT_EQ(PlayerPrefs::GetString("bad").front(), 'a');
    EXPECT_EQ(PlayerPrefs::GetString("bad").back(), 'b');
}

TEST_F(PlayerPrefsTest, MissingFileIsEmptyAndSilent) {
    PlayerPrefs::SetInt("stale", 1);
    LogCapture log;
    // With no file, Load still empties memory, and it neither warns nor creates a file.
    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("stale"));
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsMovedAsideAndReadsEmpty) {
    // The first text starts with a NUL byte, so its length of 13 is given explicitly; without it
    // the string would be empty. 1e999 is too large even for a double and fails the whole parse,
    // unlike a bad entry that costs only itself. A newer format number is refused too, although
    // the JSON is valid.
    const std::pair<const char*, std::string> cases[] = {
        {"garbage bytes", std::string("\x00\x13\xfe garbage {", 13)},
        {"truncated", R"({"format": 1, "prefs": {"Coins": {"int": 5})"},
        {"empty file", ""},
        {"array at top", R"([1, 2, 3])"},
        {"prefs not an object", R"({"format": 1, "prefs": [1]})"},
        {"number overflow", R"({"format": 1, "prefs": {"Coins": {"float": 1e999}}})"},
        {"newer format", R"({"format": 2, "prefs": {}})"},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // The previous case left its moved-aside copy here, and the count of one file below needs
        // an empty folder.
        for (const auto& name : dir.Names()) std::filesystem::remove_all(dir / name);
        WriteBytes(PrefsFile(), bytes);
        // A value in memory shows that a failed load clears the store rather than keeping what was
        // there.
        PlayerPrefs::SetInt("stale", 1);

        LogCapture log;
        PlayerPrefs::Load();
        EXPECT_FALSE(PlayerPrefs::HasKey("stale"));
        // Two of the damaged texts contain Coins, so this also shows that nothing is taken from a
        // file that fails to parse.
        EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
        auto warnings = log.At(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 2u);  // the damage, and no backup to fall back on
        EXPECT_NE(warnings[0].find(PrefsFile().string()), std::string::npos) << warnings[0];
        const auto names = dir.Names();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
        // The kept copy has exactly the damaged bytes, so whatever is in it can still be recovered
        // by hand.
        EXPECT_EQ(ReadBytes(dir / names[0]), bytes);
    }

    // The next save starts a clean file beside the kept copy.
    PlayerPrefs::SetInt("fresh", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 2);
}

// One float of 1e39 once threw away coins, unlocks and the profile with it.
TEST_F(PlayerPrefsTest, ABadEntryCostsOnlyItself) {
    std::filesystem::copy_file(std::filesystem::path(TT_FIXTURES_DIR) / "prefs" / "float-overflow.json",
                               PrefsFile());
    LogCapture log;
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 4200);
    EXPECT_EQ(PlayerPrefs::GetInt("HighestUnlockedLevel"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("SavedName"), "Ada");
    EXPECT_EQ(PlayerPrefs::GetFloat("SFXVolume"), 0.5f);
    // The entry is gone rather than set to zero or infinity, so readers get their own default.
    EXPECT_FALSE(PlayerPrefs::HasKey("BGVolume"));
    const auto warnings = log.At(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"BGVolume\""), std::string::npos) << warnings[0];
    // A copy of the file as it was is kept, and the store writes a clean one.
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    const auto names = dir.Names();
    // Both files exist because the damaged one is copied here, not moved: the rest of it was still
    // readable.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "prefs.json");
    EXPECT_EQ(names[1].rfind("prefs.json.corrupt-", 0), 0u);

    // Other entries a tool or an older build might leave behind, each dropped alone.
    const char* bad[] = {R"({"int": 4294967296})", R"({"int": 1.5})", R"({"long": 5})", R"(5)",
                         R"({"int": 5, "string": "x"})", R"({"float": "fast"})"};
    // 4294967296 is 2 to the power 32 and does not fit an int32_t, and 1.5 is not whole. The
    // others have an unknown kind, no kind at all, two kinds at once, and text where a number
    // belongs.
    for (const char* entry : bad) {
        SCOPED_TRACE(entry);
        // Bad sits between A and Z, so the checks below cover an entry on either side of it.
        WriteBytes(PrefsFile(), std::string(R"({"format": 1, "prefs": {"A": {"int": 1}, "Bad": )") + entry +
                                    R"(, "Z": {"string": "z"}}})");
        // A new capture for each entry, so the count of one warning belongs to this load alone.
        LogCapture each;
        PlayerPrefs::Load();
        EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("Z"), "z");
        EXPECT_FALSE(PlayerPrefs::HasKey("Bad"));
        EXPECT_EQ(each.At(LogLevel::Warning).size(), 1u);
    }
}

TEST_F(PlayerPrefsTest, TheLastGoodFileIsReadWhenTheMainOneIsUnreadable) {
    // The first save writes 100. The second writes 250 and keeps the file it replaces as
    // prefs.json.bak, so the backup is one save behind.
    PlayerPrefs::SetInt("Coins", 100);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("Coins", 250);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The backup is the file the last save replaced.
    EXPECT_NE(ReadBytes(dir / "prefs.json.bak").find("100"), std::string::npos);

    WriteBytes(PrefsFile(), "{\"format\": 1, \"pre");  // damaged outside the game
    LogCapture log;
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
    // The values came from the backup, so the store is dirty until a save writes them to
    // prefs.json again.
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    ASSERT_TRUE(PlayerPrefs::Save());
    // The damaged file is not made the backup: the good one stays.
    EXPECT_NE(ReadBytes(dir / "prefs.json.bak").find("100"), std::string::npos);
    PlayerPrefs::Reset();
    PlayerPrefs::Load();
    // The 250 existed only in the damaged file, so recovery goes back to the 100 of the save
    // before it.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
}

TEST_F(PlayerPrefsTest, UnreadablePathIsTreatedAsDamaged) {
    std::filesystem::create_directories(PrefsFile());  // a folder where the file should be
    LogCapture log;
    PlayerPrefs::Load();
    // The same two warnings as for a damaged file: the path could not be read, and there is no
    // backup.
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 2u);
    const auto names = dir.Names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / names[0]));
    PlayerPrefs::SetInt("x", 1);
    // The save can succeed because the folder was moved aside; a file cannot be renamed over a
    // folder.
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, BalancesSaturateInsteadOfWrapping) {
    // 2147483000 + 1500 is 2147484500, above the int32_t maximum of 2147483647, so the result
    // stays at that maximum; the negative case stops at the minimum in the same way. 100 - 150
    // gives -50, so a balance is not held at zero.
    const struct {
        int32_t start, add, want;
    } cases[] = {{2147483000, 1500, INT32_MAX}, {INT32_MAX, 1, INT32_MAX}, {-2147483000, -1500, INT32_MIN},
                 {100, 1500, 1600},             {100, -150, -50}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("Coins", c.start);
        PlayerPrefs::AddInt("Coins", c.add);
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.want) << c.start << " + " << c.add;
    }
    PlayerPrefs::DeleteKey("Coins");
    // A missing key counts as 0, so adding 7 creates it with 7.
    PlayerPrefs::AddInt("Coins", 7);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 7);
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsValuesAndStaysDirty) {
    // The data folder is a plain file, so nothing can be written inside it.
    WriteBytes(dir / "not-a-folder", "");
    PersistentData::SetRoot(dir / "not-a-folder");
    LogCapture log;
    PlayerPrefs::SetInt("Coins", 10);
    EXPECT_FALSE(PlayerPrefs::Save());
    // The dirty flag is cleared only by a save that worked, so the value stays in memory and a
    // later Save can try again.
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 10);
    EXPECT_FALSE(log.At(LogLevel::Error).empty());
}
