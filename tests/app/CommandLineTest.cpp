/*
 * Feeds argument lists to ParseCommandLine and checks the options and the error text that come
 * back. An empty error means success, so the tests of good input assert that before they read any
 * option. The bad inputs are tables of short argument lists, each with one mistake.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLine, ParsesFlagsWithSeparateOrJoinedValues) {
    // The seed is given in the joined form and the other values as separate arguments, so both
    // forms are read in one call.
    auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed=7", "--dt", "0.02", "--frames", "10",
                               "--scene", "Boot", "--log-level", "warning"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_FLOAT_EQ(r.options.dt, 0.02f);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_EQ(r.options.scene, "Boot");
}

TEST(CommandLine, RejectsUnknownFlagsMissingAndBadValues) {
    for (auto args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--seed"}, {"--seed", "x"}, {"--dt", "0"}, {"--frames", "-3"}, {"--log-level", "loud"}}) {
        // Every list must give an error, whether the flag is unknown, its value is missing, or the
        // value is out of range like a zero time step.
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    }
}

TEST(CommandLine, AFlagWhereAValueBelongsIsReportedNotSwallowed) {
    auto r = ParseCommandLine({"--data-dir", "--headless"});
    EXPECT_EQ(r.error, "--data-dir needs DIR, got the option '--headless'");
    // The misplaced flag is not applied either: it is reported and has no other effect.
    EXPECT_FALSE(r.options.headless);
    // The joined form still takes any text.
    EXPECT_EQ(ParseCommandLine({"--data-dir=--odd-name"}).options.dataDir, "--odd-name");
}

TEST(CommandLine, AutomationAndBenchFlags) {
    auto r = ParseCommandLine({"--script", "flows/shop.script", "--bench", "Gameplay", "--seconds=30"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.script, "flows/shop.script");
    EXPECT_EQ(r.options.benchScene, "Gameplay");
    EXPECT_DOUBLE_EQ(r.options.benchSeconds, 30);
    EXPECT_TRUE(r.options.headless) << "a benchmark opens no window unless asked";
    auto w = ParseCommandLine({"--bench", "OpenWorld", "--window", "--quality", "low", "--crowd", "50", "--traffic", "64"});
    ASSERT_EQ(w.error, "");
    EXPECT_FALSE(w.options.headless);
    EXPECT_EQ(w.options.quality, "low");
    EXPECT_EQ(w.options.traffic, 64);

    // Ten seconds is the length when none is given.
    EXPECT_DOUBLE_EQ(ParseCommandLine({"--bench", "Boot"}).options.benchSeconds, 10);
    EXPECT_NE(ParseCommandLine({"--seconds", "5"}).error, "") << "--seconds alone is a mistake";
    // The window flag is refused without a benchmark, and traffic is refused at -1 and at 201.
    for (auto args : std::vector<std::vector<std::string>>{
             {"--bench", "Boot", "--seconds", "0"}, {"--bench", "Boot", "--seconds", "x"}, {"--script"}, {"--bench"},
             {"--window"}, {"--quality", "ultra"}, {"--traffic", "-1"}, {"--traffic", "201"}})
        EXPECT_NE(ParseCommandLine(args).error, "") << args.back();
}
