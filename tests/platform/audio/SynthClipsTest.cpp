/*
 * Runs one set of checks over a table of the synthesized clips, then looks at looping, unknown
 * names and refused sample data. Each table row pairs the library name with the function that
 * makes the clip, so the cached clip and a newly made one can be compared. The rows also drive the
 * loop test, which skips clips that are not marked as looping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/SynthClips.h"
#include "support/EngineFixture.h"

namespace {
// One clip under test: the name must match the library's, and the length limits are in seconds,
// both ends included.
struct Kind {
    const char* name;
    std::shared_ptr<AudioClip> (*make)();
    float minSeconds, maxSeconds;
};

const Kind kKinds[] = {
    {"ButtonClick", &SynthClips::ButtonClick, 0.02f, 0.15f},
    {"BackClick", &SynthClips::BackClick, 0.02f, 0.15f},
    {"NextClick", &SynthClips::NextClick, 0.02f, 0.15f},
    {"Whoosh", &SynthClips::Whoosh, 0.2f, 1.5f},
    {"WinJingle", &SynthClips::WinJingle, 0.5f, 3.0f},
    {"FailJingle", &SynthClips::FailJingle, 0.5f, 3.0f},
    {"TypingTick", &SynthClips::TypingTick, 0.005f, 0.08f},
    {"EngineLoop", &SynthClips::EngineLoop, 0.5f, 3.0f},
    {"Skid", &SynthClips::Skid, 0.5f, 3.0f},
    {"Horn", &SynthClips::Horn, 0.2f, 2.0f},
    {"CarDoor", &SynthClips::CarDoor, 0.1f, 0.6f},
    {"Explosion", &SynthClips::Explosion, 0.8f, 4.0f},
    {"MenuMusic", &SynthClips::MenuMusic, 8.0f, 16.0f},
    {"GameplayMusic", &SynthClips::GameplayMusic, 8.0f, 16.0f},
    {"CutsceneMusic", &SynthClips::CutsceneMusic, 8.0f, 16.0f},
};

// Largest jump between neighbouring samples, in either direction. Fewer than two samples give 0.
float LargestStep(const std::vector<float>& s) {
    float largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    return largest;
}
}  // namespace

TEST(SynthClipsTest, EveryClipIsAudibleBoundedAndTheSameEachTime) {
    // A clip added to the library without a row here fails on the count, so no clip can slip past
    // the checks below unnoticed.
    ASSERT_EQ(SynthClips::Names().size(), std::size(kKinds));
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto shared = SynthClips::Get(k.name);
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(shared->name(), k.name);
        EXPECT_EQ(SynthClips::Get(k.name), shared) << "the library makes each clip once";
        EXPECT_GE(shared->length(), k.minSeconds);
        EXPECT_LE(shared->length(), k.maxSeconds);
        EXPECT_GT(shared->Peak(), 0.3f);
        EXPECT_LE(shared->Peak(), 1.0f);
        for (float s : shared->samples()) ASSERT_TRUE(std::isfinite(s));

        // Calls the maker directly instead of going through the library. The samples are compared
        // exactly, so a maker that used a differently seeded random source on each call would
        // fail.
        auto fresh = k.make();
        EXPECT_EQ(fresh->samples(), shared->samples());
    }
}

TEST(SynthClipsTest, LoopsHaveNoSeam) {
    for (const Kind& k : kKinds) {
        if (!SynthClips::Loops(k.name)) continue;
        SCOPED_TRACE(k.name);
        const auto& s = SynthClips::Get(k.name)->samples();
        // Wrapping from the last sample to the first must be no bigger a jump than the clip
        // makes anywhere inside itself, or every pass clicks.
        EXPECT_LE(std::fabs(s.front() - s.back()), LargestStep(s));
    }
    // The loop above would pass without checking a thing if no clip were marked as looping, so one
    // known loop and one known one-shot are pinned here.
    EXPECT_TRUE(SynthClips::Loops("EngineLoop"));
    EXPECT_FALSE(SynthClips::Loops("ButtonClick"));
}

TEST(SynthClipsTest, UnknownNameIsNullWithAWarning) {
    LogCapture log;
    EXPECT_EQ(SynthClips::Get("Banjo"), nullptr);
    EXPECT_TRUE(log.Contains("no clip named 'Banjo'"));
}

TEST(AudioClipTest, BadSampleDataIsRefused) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromSamples("A", {0.1f}, 0), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("B", {0.1f}, 8000, 3), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("C", {0.1f, 0.2f, 0.3f}, 8000, 2), nullptr);
    EXPECT_EQ(log.Count("not made"), 3);
    auto stereo = AudioClip::FromSamples("D", {0.1f, -0.6f, 0.3f, 0.2f}, 4, 2);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->frames(), 2);
    EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
    EXPECT_FLOAT_EQ(stereo->Peak(), 0.6f);
}
