/*
 * Checks the game's sounds as they come from the clip library and as their recipes make them
 * afresh. AddGameSounds has to run before the library is asked for anything. The table of kinds
 * drives both tests, giving each clip's name and the range its length must fall in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sound/GameSounds.h"
#include "platform/audio/ClipLibrary.h"
#include "support/EngineFixture.h"

namespace {
struct Kind {
    const char* name;
    float minSeconds, maxSeconds;
};

// This also serves as the full list of expected clips: a new sound needs a row here, or the count
// check fails.
const Kind kKinds[] = {
    {"ButtonClick", 0.02f, 0.15f},  {"BackClick", 0.02f, 0.15f},    {"NextClick", 0.02f, 0.15f},
    {"Whoosh", 0.2f, 1.5f},         {"WinJingle", 0.5f, 3.0f},      {"FailJingle", 0.5f, 3.0f},
    {"TypingTick", 0.005f, 0.08f},  {"EngineLoop", 0.5f, 3.0f},     {"Skid", 0.5f, 3.0f},
    {"Horn", 0.2f, 2.0f},           {"CarDoor", 0.1f, 0.6f},        {"Explosion", 0.8f, 4.0f},
    {"MenuMusic", 8.0f, 16.0f},     {"GameplayMusic", 8.0f, 16.0f}, {"CutsceneMusic", 8.0f, 16.0f},
};

// The recipe of the sound of that name.
std::shared_ptr<AudioClip> MakeAfresh(std::string_view name) {
    // Calls the recipe directly, bypassing the library, so the result is a new clip and not the
    // shared one.
    for (const GameSound& s : GameSounds())
        if (s.name == name) return s.make();
    return nullptr;
}

float LargestStep(const std::vector<float>& s) {
    float largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    return largest;
}
}  // namespace

TEST(GameSoundsTest, EveryClipIsAudibleBoundedAndTheSameEachTime) {
    AddGameSounds();
    // With equal counts, and each name below found, the library holds these clips and no others.
    ASSERT_EQ(ClipLibrary::Names().size(), std::size(kKinds));
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto shared = ClipLibrary::Get(k.name);
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(shared->name(), k.name);
        EXPECT_EQ(ClipLibrary::Get(k.name), shared) << "the library makes each clip once";
        EXPECT_GE(shared->length(), k.minSeconds);
        EXPECT_LE(shared->length(), k.maxSeconds);
        EXPECT_GT(shared->Peak(), 0.3f);
        EXPECT_LE(shared->Peak(), 1.0f);
        for (float s : shared->samples()) ASSERT_TRUE(std::isfinite(s));

        auto fresh = MakeAfresh(k.name);
        ASSERT_NE(fresh, nullptr);
        // Samples are compared exactly, so a recipe using noise must produce the same noise on
        // each run.
        EXPECT_EQ(fresh->samples(), shared->samples());
    }
}

TEST(GameSoundsTest, LoopsHaveNoSeam) {
    AddGameSounds();
    for (const Kind& k : kKinds) {
        if (!ClipLibrary::Loops(k.name)) continue;
        SCOPED_TRACE(k.name);
        const auto& s = ClipLibrary::Get(k.name)->samples();
        // Wrapping from the last sample to the first must be no bigger a jump than the clip
        // makes anywhere inside itself, or every pass clicks.
        EXPECT_LE(std::fabs(s.front() - s.back()), LargestStep(s));
    }
    // The loop above passes if nothing is marked as looping, so one clip of each sort is pinned
    // here.
    EXPECT_TRUE(ClipLibrary::Loops("EngineLoop"));
    EXPECT_FALSE(ClipLibrary::Loops("ButtonClick"));
}
