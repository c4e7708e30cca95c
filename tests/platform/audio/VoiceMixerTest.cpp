#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioTestClips.h"  // tests/
#include "platform/audio/VoiceMixer.h"

namespace {
constexpr int kRate = 1000;

// Samples 0, 1/n, 2/n, ...: a read position shows in the output.
std::shared_ptr<AudioClip> RampClip(int n) {
    std::vector<float> s(n);
    for (int i = 0; i < n; ++i) s[i] = static_cast<float>(i) / n;
    return AudioClip::FromSamples("Ramp", std::move(s), kRate);
}

struct Output {
    std::vector<float> data;
    float left(int i) const { return data[2 * i]; }
    float right(int i) const { return data[2 * i + 1]; }
};

Output Render(VoiceMixer& m, int frames) {
    Output o{std::vector<float>(2 * frames, 99.0f)};  // garbage in: the mixer must clear it
    m.Render(o.data.data(), frames);
    return o;
}
}  // namespace

TEST(VoiceMixerTest, MixesMonoAndStereoWithGain) {
    VoiceMixer m(kRate);
    auto mono = ConstantClip(1.0f, kRate, 0.5f);
    auto stereo =
        AudioClip::FromSamples("Stereo", {0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f}, kRate, 2);
    MixVoice voices[2] = {{.id = 1, .clip = mono.get(), .gain = 0.5f},
                          {.id = 2, .clip = stereo.get(), .gain = 1}};
    m.Publish(voices, 2);
    Output o = Render(m, 8);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(o.left(i), 0.25f + 0.2f, 1e-6f);
        EXPECT_NEAR(o.right(i), 0.25f - 0.4f, 1e-6f);
    }
    // The four-frame stereo clip has ended; the mono one goes on.
    EXPECT_NEAR(o.left(6), 0.25f, 1e-6f);
    EXPECT_NEAR(o.right(6), 0.25f, 1e-6f);
}

TEST(VoiceMixerTest, PitchReadsFasterAndLoopsWrap) {
    auto ramp = RampClip(100);
    {
        VoiceMixer m(kRate);
        MixVoice v{.id = 1, .clip = ramp.get(), .pitch = 2};
        m.Publish(&v, 1);
        Output o = Render(m, 80);
        EXPECT_NEAR(o.left(10), 0.2f, 1e-5f);
        EXPECT_NEAR(o.left(49), 0.98f, 1e-5f);
        EXPECT_EQ(o.left(50), 0.0f) << "a clip at pitch 2 is done in half its frames";
    }
    {
        VoiceMixer m(kRate);
        MixVoice v{.id = 1, .clip = ramp.get(), .pitch = 1.5f, .loop = true};
        m.Publish(&v, 1);
        Output o = Render(m, 200);
        EXPECT_NEAR(o.left(70), 0.05f, 1e-5f);  // 105 frames into a 100-frame loop
        EXPECT_GT(o.left(199), 0.0f);
    }
    {
        // Interpolates between samples at a fractional rate, and starts where the game says.
        VoiceMixer m(kRate);
        MixVoice v{.id = 1, .clip = ramp.get(), .startSeconds = 0.02, .pitch = 0.5f};
        m.Publish(&v, 1);
        Output o = Render(m, 4);
        EXPECT_NEAR(o.left(0), 0.20f, 1e-5f);
        EXPECT_NEAR(o.left(1), 0.205f, 1e-5f);
    }
}

TEST(VoiceMixerTest, KnownVoicesKeepTheirPlaceAndFadeInsteadOfClicking) {
    VoiceMixer m(kRate);
    auto ramp = RampClip(1000);
    MixVoice v{.id = 7, .clip = ramp.get(), .gain = 1, .loop = true};
    m.Publish(&v, 1);
    Render(m, 100);

    // Republishing with a new gain must not jump back to startSeconds.
    v.gain = 0;
    m.Publish(&v, 1);
    Output o = Render(m, 100);
    EXPECT_NEAR(o.left(0), 0.1f * 0.99f, 1e-4f) << "carries on at frame 100, gain ramping down";
    EXPECT_NEAR(o.left(99), 0.0f, 1e-6f);

    v.gain = 1;
    m.Publish(&v, 1);
    Render(m, 100);
    // Gone from the list: one buffer of fade, then silence.
    m.Publish(nullptr, 0);
    o = Render(m, 100);
    EXPECT_GT(o.left(0), 0.25f);
    EXPECT_NEAR(o.left(99), 0.0f, 1e-6f);
    o = Render(m, 10);
    EXPECT_EQ(o.left(0), 0.0f);
}

TEST(VoiceMixerTest, FinishedVoiceDoesNotRestartWhileListed) {
    VoiceMixer m(kRate);
    auto clip = ConstantClip(0.01f, kRate, 0.5f);  // 10 frames
    MixVoice v{.id = 3, .clip = clip.get()};
    m.Publish(&v, 1);
    Render(m, 20);
    m.Publish(&v, 1);  // the game has not noticed the end yet
    EXPECT_EQ(Render(m, 20).left(0), 0.0f);
    v.id = 4;  // played again: a new voice
    m.Publish(&v, 1);
    EXPECT_EQ(Render(m, 20).left(0), 0.5f);
}

TEST(VoiceMixerTest, OutputIsClampedAndClipsAreReleasedByGeneration) {
    VoiceMixer m(kRate);
    auto loud = ConstantClip(1.0f, kRate, 0.9f);
    std::vector<MixVoice> voices;
    for (int i = 0; i < VoiceMixer::kMaxVoices + 10; ++i)
        voices.push_back({.id = uint64_t(i + 1), .clip = loud.get()});
    uint64_t generation = m.Publish(voices.data(), static_cast<int>(voices.size()));
    EXPECT_LT(m.safeGeneration(), generation);
    Output o = Render(m, 10);
    for (float s : o.data) EXPECT_EQ(s, 1.0f);
    EXPECT_EQ(m.safeGeneration(), generation);
    EXPECT_EQ(m.renderedFrames(), 10u);
}
