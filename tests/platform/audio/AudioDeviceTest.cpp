/*
 * Runs the audio system against SDL's dummy driver, a driver name that does not exist, and the
 * mute and headless options. AudioDriverOverride sets SDL's environment variable for the length of
 * a test, and the AudioSystem made after it picks the driver up while opening its device. The
 * tests then check the log and device state, and the first two also play sources.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestClips.h"  // tests/
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {
// Chooses SDL's audio driver for one test.
class AudioDriverOverride {
  public:
    // Must be constructed before the AudioSystem it is meant to affect. The old value is copied
    // into a string because setenv may invalidate the pointer from getenv.
    explicit AudioDriverOverride(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // An empty saved_ stands for "was not set", so a variable that was set but empty is removed as
    // well.
    ~AudioDriverOverride() {
        if (saved_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    }

  private:
    std::string saved_;
};
}  // namespace

using AudioDeviceTest = EngineFixture;

TEST_F(AudioDeviceTest, DummyDeviceMixesWhileTheGamePlays) {
    // Declared before the system, so it is destroyed after it and the setting holds for the
    // system's whole life.
    AudioDriverOverride driver("dummy");
    AudioSystem audio;
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_TRUE(log.Contains("Audio device open: dummy"));

    auto* engine = GameObject::Create("Bike")->AddComponent<AudioSource>();
    engine->clip = ConstantClip(1.0f, 22050, 0.3f);
    engine->loop = true;
    engine->outputAudioMixerGroup = AudioMixer::Main().FindGroup("SFX");
    engine->Play();
    auto* ui = GameObject::Create("UI")->AddComponent<AudioSource>();
    const auto click = ConstantClip(0.05f, 22050);
    for (int frame = 0; frame < 30; ++frame) {
        engine->pitch = 0.5f + frame * 0.05f;
        // Clicks start at frames 0, 5, 10 and 15. The frame < 20 test keeps ui from being used
        // once it is destroyed.
        if (frame % 5 == 0 && frame < 20) ui->PlayOneShot(click);
        if (frame == 20) Destroy(ui->gameObject());  // gone while the device may still be mixing it
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The device runs on real time, not on engine steps, so this polls for up to 500 x 2 ms, about
    // a second, and stops as soon as something is rendered.
    for (int wait = 0; wait < 500 && audio.renderedFrames() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(audio.renderedFrames(), 0u);
    EXPECT_TRUE(engine->isPlaying());
}

TEST_F(AudioDeviceTest, UnavailableDeviceFallsBackToSilence) {
    AudioDriverOverride driver("no_such_driver");
    AudioSystem audio;
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_EQ(log.Count("Audio device unavailable: "), 1);
    EXPECT_TRUE(log.Contains("; continuing muted"));

    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->PlayOneShot(ConstantClip(0.3f));
    // 0.3 s at 60 steps per second is 18 frames.
    Steps(18);
    EXPECT_FALSE(s->isPlaying()) << "sources run on the fallback as on the null device";
}

TEST_F(AudioDeviceTest, MuteAndHeadlessNeverOpenADevice) {
    AudioDriverOverride driver("dummy");
    {
        // The inner scope ends this system before the headless one is made, so the two never exist
        // together.
        AudioSystem muted(AudioOptions{.mute = true});
        EXPECT_FALSE(muted.deviceOpen());
        EXPECT_TRUE(log.Contains("Audio muted (--mute)"));
    }
    AudioSystem headless(AudioOptions{.headless = true});
    EXPECT_FALSE(headless.deviceOpen());
    // The log still holds the muted system's lines, so this covers both systems.
    EXPECT_EQ(log.Count("Audio device open"), 0);
}
