/*
 * Exercises the by-name clip store and the sample factory it is fed from. A recipe added under a
 * name runs on the first Get and its clip is handed out again afterwards, until the name is added
 * anew. Malformed sample data and unknown names give null and a logged warning.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioTestClips.h"  // tests/
#include "platform/audio/ClipLibrary.h"
#include "support/EngineFixture.h"

TEST(ClipLibraryTest, MakesEachClipOnceByNameAndARecipeAddedAgainReplacesIt) {
    int made = 0;
    ClipLibrary::Add("Tick", [&made] { ++made; return ConstantClip(0.1f); }, false);
    ClipLibrary::Add("Drone", [] { return ConstantClip(1.0f); }, true);
    auto tick = ClipLibrary::Get("Tick");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(ClipLibrary::Get("Tick"), tick);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(ClipLibrary::Loops("Drone"));
    EXPECT_FALSE(ClipLibrary::Loops("Tick"));
    EXPECT_FALSE(ClipLibrary::Loops("Nothing"));

    ClipLibrary::Add("Tick", [] { return ConstantClip(0.2f); }, false);
    auto replaced = ClipLibrary::Get("Tick");
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, tick);
    EXPECT_FLOAT_EQ(replaced->length(), 0.2f);
    // The replaced recipe keeps its first place in the list instead of moving behind Drone.
    EXPECT_EQ(ClipLibrary::Names(), (std::vector<std::string>{"Tick", "Drone"}));
}

TEST(ClipLibraryTest, UnknownNameIsNullWithAWarning) {
    LogCapture log;
    EXPECT_EQ(ClipLibrary::Get("Banjo"), nullptr);
    EXPECT_EQ(ClipLibrary::Get("Banjo"), nullptr);
    // Two failed lookups of one name log a single warning.
    EXPECT_EQ(log.Count("no clip named 'Banjo'"), 1);
}

TEST(AudioClipTest, BadSampleDataIsRefused) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromSamples("A", {0.1f}, 0), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("B", {0.1f}, 8000, 3), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("C", {0.1f, 0.2f, 0.3f}, 8000, 2), nullptr);
    EXPECT_EQ(log.Count("not made"), 3);
    auto stereo = AudioClip::FromSamples("D", {0.1f, -0.6f, 0.3f, 0.2f}, 4, 2);
    ASSERT_NE(stereo, nullptr);
    // Four interleaved samples in two channels make 2 frames, and at 4 frames a second that is 0.5
    // s. The peak is by magnitude, so -0.6 wins.
    EXPECT_EQ(stereo->frames(), 2);
    EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
    EXPECT_FLOAT_EQ(stereo->Peak(), 0.6f);
}
