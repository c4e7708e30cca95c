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

TEST(AtomicFile, MoveAsideKeepsTheNewestDamagedCopy) {
    TempDir dir;
    LogCapture log;
    auto path = dir / "prefs.json";

    WriteBytes(path, "first");
    MoveAside(path);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json.corrupt"});
    EXPECT_TRUE(log.At(LogLevel::Warning).empty());

    WriteBytes(path, "second");
    MoveAside(path);
    EXPECT_EQ(ReadBytes(dir / "prefs.json.corrupt"), "second");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json.corrupt"});
    ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.At(LogLevel::Warning)[0].find("prefs.json.corrupt"), std::string::npos);

    WriteBytes(path, "third");
    MoveAside(path, ".bak");
    EXPECT_EQ(ReadBytes(dir / "prefs.json.bak"), "third");
}
