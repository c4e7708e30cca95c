#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLine, ParsesFlagsWithSeparateOrJoinedValues) {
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
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    }
}
