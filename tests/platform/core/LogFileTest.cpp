/*
 * Checks the log file on disk: older logs are kept under numbered names, repeated lines are folded
 * into a count, and the size stays capped. Each test works in its own temporary directory and
 * reads the files back as raw bytes. The logs live in inner blocks, because a pending count is
 * written only when the log object is destroyed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/LogFile.h"

namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("tt-log-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what a crashed run with the same id and name may have left, which would count as
        // earlier logs.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    fs::path Log() const { return dir / "torquetown.log"; }
};
}  // namespace

TEST_F(LogFileTest, ThePreviousRunsLogIsKept) {
    { LogFile(Log(), nullptr).Write(LogLevel::Error, "the crash of run one"); }
    { LogFile(Log(), nullptr).Write(LogLevel::Info, "run two"); }
    EXPECT_EQ(Read(Log()), "[info] run two\n");
    EXPECT_EQ(Read(dir / "torquetown.log.1"), "[error] the crash of run one\n");
    { LogFile third(Log(), nullptr); }
    // Opening alone moves the files along, even with nothing written: the current log becomes .1
    // and the old .1 becomes .2.
    EXPECT_EQ(Read(dir / "torquetown.log.1"), "[info] run two\n");
    EXPECT_EQ(Read(dir / "torquetown.log.2"), "[error] the crash of run one\n");
}

TEST_F(LogFileTest, ImmediateRepeatsAreCounted) {
    {
        LogFile log(Log(), nullptr);
        // The first of the 500 lines is written as it is and the other 499 become the count.
        for (int i = 0; i < 500; ++i) log.Write(LogLevel::Info, "OnTriggerStay Player");
        log.Write(LogLevel::Warning, "OnTriggerStay Player");  // another level is another line
        log.Write(LogLevel::Info, "once");
        log.Write(LogLevel::Info, "once");
        log.Write(LogLevel::Info, "a");
        log.Write(LogLevel::Info, "b");
        log.Write(LogLevel::Info, "b");
        log.Write(LogLevel::Info, "b");
    }  // a count still pending is written at the end
    EXPECT_EQ(Read(Log()),
              "[info] OnTriggerStay Player\n"
              "[info] ... repeated 499 times\n"
              "[warning] OnTriggerStay Player\n"
              "[info] once\n"
              "[info] ... repeated 1 time\n"
              "[info] a\n"
              "[info] b\n"
              "[info] ... repeated 2 times\n");
}

// An hour of lines that are not repeats stays within a few caps on disk.
TEST_F(LogFileTest, TheFileIsRotatedAtItsCap) {
    constexpr std::uintmax_t kCap = 4096;
    {
        LogFile log(Log(), nullptr, kCap);
        // About 32,900 bytes in all, roughly eight times the cap, so the oldest lines have to be
        // dropped.
        for (int i = 0; i < 2000; ++i) log.Write(LogLevel::Info, "line " + std::to_string(i));
    }
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        EXPECT_LE(e.file_size(), kCap) << e.path();
        total += e.file_size();
    }
    // Three files at most: the current log, .1 and .2, or 12,288 bytes.
    EXPECT_LE(total, 3 * kCap);
    EXPECT_NE(Read(Log()).find("[info] line 1999\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "torquetown.log.2"));
}
