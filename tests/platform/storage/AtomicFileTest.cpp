#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "platform/storage/AtomicFile.h"

TEST(AtomicFile, ReplacesAnOldFileWhollyAndLeavesNoTempFile) {
    TempDir dir;
    auto path = dir / "data.json";
    WriteBytes(path, std::string(4096, 'x'));

    ASSERT_TRUE(WriteFileAtomically(path, "short"));
    EXPECT_EQ(ReadBytes(path), "short");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"data.json"});

    // Binary contents with NUL bytes come back byte for byte.
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(WriteFileAtomically(path, binary));
    std::string back;
    ASSERT_TRUE(ReadFile(path, back));
    EXPECT_EQ(back, binary);
}

TEST(AtomicFile, CreatesMissingParentFolders) {
    TempDir dir;
    auto path = dir.Path() / "a" / "b" / "file.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "hello"));
    EXPECT_EQ(ReadBytes(path), "hello");
}

TEST(AtomicFile, FailureIsLoggedAndLeavesNothingBehind) {
    TempDir dir;
    LogCapture log;
    // The parent is a file: the temp file cannot even be created.
    WriteBytes(dir / "plain", "keep");
    EXPECT_FALSE(WriteFileAtomically(dir.Path() / "plain" / "child.txt", "x"));
    EXPECT_EQ(ReadBytes(dir / "plain"), "keep");

    // The target is a folder with contents: writing succeeds, the rename fails, the temp file must go.
    std::filesystem::create_directories(dir.Path() / "taken" / "inside");
    EXPECT_FALSE(WriteFileAtomically(dir / "taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken" / "inside"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"plain", "taken"}));

    auto errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("child.txt"), std::string::npos);
    EXPECT_NE(errors[1].find("rename"), std::string::npos);
}

TEST(AtomicFile, ReadFileFailsOnMissingFilesAndFolders) {
    TempDir dir;
    std::string out = "untouched";
    EXPECT_FALSE(ReadFile(dir / "missing", out));
    EXPECT_FALSE(ReadFile(dir.Path(), out));
    EXPECT_EQ(out, "untouched");

    WriteBytes(dir / "empty", "");
    EXPECT_TRUE(ReadFile(dir / "empty", out));
    EXPECT_EQ(out, "");
}

TEST(AtomicFile, MoveAsideKeepsSeveralDatedCopies) {
    TempDir dir;
    LogCapture log;
    auto path = dir / "prefs.json";
    for (int i = 0; i < kAsideCopies + 2; ++i) {
        WriteBytes(path, "damage " + std::to_string(i));
        MoveAside(path);
    }
    const auto names = dir.Names();
    ASSERT_EQ(names.size(), static_cast<size_t>(kAsideCopies));
    for (const auto& name : names) EXPECT_EQ(name.rfind("prefs.json.corrupt-", 0), 0u) << name;
    // The oldest went first: the newest is the last in name order.
    EXPECT_EQ(ReadBytes(dir / names.back()), "damage " + std::to_string(kAsideCopies + 1));
    EXPECT_EQ(ReadBytes(dir / names.front()), "damage 2");
    EXPECT_TRUE(log.At(LogLevel::Error).empty());

    WriteBytes(path, "still in use");
    CopyAside(path, ".odd");
    EXPECT_EQ(ReadBytes(path), "still in use");
}

// A save that rewrote the file in place would change what an open reader sees.
TEST(AtomicFile, ASaveReplacesTheFileInsteadOfRewritingIt) {
    TempDir dir;
    auto path = dir / "prefs.json";
    WriteBytes(path, "old contents");
    std::ifstream held(path, std::ios::binary);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    std::string seen((std::istreambuf_iterator<char>(held)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "old contents");
    EXPECT_EQ(ReadBytes(path), "new");
}

TEST(AtomicFile, TempFilesOfKilledWritersAreRemoved) {
    TempDir dir;
    // A pid that cannot be running: beyond the kernel's limit.
    WriteBytes(dir / ".prefs.json.tmp-2147483646-0", "half");
    WriteBytes(dir / (".SavedGame.json.tmp-" + std::to_string(::getpid()) + "-3"), "ours");
    WriteBytes(dir / ".prefs.json.tmp-1-0", "pid 1 is alive");
    WriteBytes(dir / "prefs.json", "kept");
    EXPECT_EQ(RemoveStaleTempFiles(dir.Path()), 1);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{".SavedGame.json.tmp-" + std::to_string(::getpid()) + "-3",
                                                     ".prefs.json.tmp-1-0", "prefs.json"}));
}
