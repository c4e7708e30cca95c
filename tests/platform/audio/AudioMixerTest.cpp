/*
 * Checks the mixer's decibel conversions, its exposed volume parameters and the gain of nested
 * groups. The tests need no engine fixture: the conversions are static, and the other tests make
 * their own AudioMixer, so no settings carry over. Volumes go in as decibels through SetFloat and
 * come out through GetFloat or, multiplied along the parent chain, through EffectiveGain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioMixer.h"
#include "support/EngineFixture.h"

TEST(AudioMixerTest, DecibelConversionTable) {
    struct Case {
        float linear, decibels;
    };
    // The conversion is 20 * log10(linear), so 0.5 gives -6.0206 and 0.0001 lands right on the -80
    // floor. Zero, negative and NaN inputs have no usable logarithm and map to that floor, while
    // values above 1 stay positive.
    for (Case c :
         {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.1f, -20.0f}, Case{2.0f, 6.0206f}, Case{0.0f, -80.0f},
          Case{0.0001f, -80.0f}, Case{-1.0f, -80.0f}, Case{std::numeric_limits<float>::quiet_NaN(), -80.0f}})
        EXPECT_NEAR(AudioMixer::LinearToDecibel(c.linear), c.decibels, 1e-3f) << "linear " << c.linear;

    EXPECT_FLOAT_EQ(AudioMixer::DecibelToLinear(0), 1.0f);
    EXPECT_NEAR(AudioMixer::DecibelToLinear(-6.0206f), 0.5f, 1e-5f);
    // Silence is exact, not a tiny gain.
    EXPECT_EQ(AudioMixer::DecibelToLinear(-80), 0.0f);
    EXPECT_EQ(AudioMixer::DecibelToLinear(-std::numeric_limits<float>::infinity()), 0.0f);
    for (float v : {0.05f, 0.25f, 0.8f, 1.0f})
        EXPECT_NEAR(AudioMixer::DecibelToLinear(AudioMixer::LinearToDecibel(v)), v, 1e-5f);
}

TEST(AudioMixerTest, ExposedParametersSetAndGetInDecibels) {
    LogCapture log;
    AudioMixer mixer;
    // Starts away from 0 so that reading 0 below proves GetFloat wrote it.
    float db = 1;
    for (const char* name : {"MasterVolume", "MusicVolume", "SFXVolume"}) {
        ASSERT_TRUE(mixer.GetFloat(name, db)) << name;
        EXPECT_EQ(db, 0.0f) << name;
        EXPECT_TRUE(mixer.SetFloat(name, -12.5f));
        ASSERT_TRUE(mixer.GetFloat(name, db));
        EXPECT_FLOAT_EQ(db, -12.5f);
    }

    // The raw 20·log10(0) a volume slider at zero produces is silence, not an error.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -std::numeric_limits<float>::infinity()));
    mixer.GetFloat("MusicVolume", db);
    EXPECT_EQ(db, AudioMixer::kSilenceDb);
    // Too loud is clamped and still counts as success.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", 50));
    mixer.GetFloat("MusicVolume", db);
    EXPECT_EQ(db, AudioMixer::kMaxDb);

    // NaN is refused instead of clamped, and the earlier value stays in place.
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    mixer.GetFloat("MusicVolume", db);
    EXPECT_EQ(db, AudioMixer::kMaxDb);

    // A marker value: a failed GetFloat must leave the caller's variable untouched.
    db = 7;
    EXPECT_FALSE(mixer.SetFloat("VoiceVolume", -3));
    EXPECT_FALSE(mixer.GetFloat("VoiceVolume", db));
    EXPECT_EQ(db, 7.0f);
    EXPECT_FALSE(mixer.GetFloat("Music", db)) << "group names are not parameters";
    // Once per unknown name, however often a fade asks.
    EXPECT_EQ(log.Count("no exposed parameter named 'VoiceVolume'"), 1);
}

TEST(AudioMixerTest, GroupGainMultipliesDownTheTree) {
    AudioMixer mixer;
    auto music = mixer.FindGroup("Music");
    auto sfx = mixer.FindGroup("SFX");
    ASSERT_TRUE(music && sfx);
    EXPECT_EQ(music->parent, mixer.master());
    EXPECT_EQ(mixer.FindGroup("Voices"), nullptr);

    mixer.SetFloat("MasterVolume", AudioMixer::LinearToDecibel(0.5f));
    mixer.SetFloat("MusicVolume", AudioMixer::LinearToDecibel(0.5f));
    // 0.5 for the group times 0.5 for the master. The SFX group was left at 0 dB, a factor of 1,
    // so only the master's half shows there.
    EXPECT_NEAR(music->EffectiveGain(), 0.25f, 1e-5f);
    EXPECT_NEAR(sfx->EffectiveGain(), 0.5f, 1e-5f);

    // A silent master must give exactly 0 further down, not a very small gain.
    mixer.SetFloat("MasterVolume", -80);
    EXPECT_EQ(sfx->EffectiveGain(), 0.0f);
}
