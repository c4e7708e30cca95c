/*
 * Plays sources on a headless audio system and checks how their state moves with engine steps. At
 * 60 steps per second, 6 steps advance a sound by 0.1 s at pitch 1, and the expected times follow
 * from that. A source holds one main voice for its clip plus a list of one-shots, and isPlaying
 * reports on both. The listener's pause and volume are static, so tests that change them put them
 * back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestClips.h"  // tests/
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

// Sources driven by the silent device, as in every headless run.
class AudioSourceTest : public EngineFixture {
  protected:
    // The engine comes up before the audio system, and TearDown releases the two in the opposite
    // order.
    void SetUp() override {
        EngineFixture::SetUp();
        audio = std::make_unique<AudioSystem>(AudioOptions{.headless = true});
    }
    void TearDown() override {
        audio.reset();
        EngineFixture::TearDown();
    }
    // The returned pointer is not the caller's to delete; the component goes when its GameObject
    // is destroyed.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip = nullptr) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }

    std::unique_ptr<AudioSystem> audio;
    std::shared_ptr<AudioClip> shortClip = ConstantClip(0.3f);  // 0.3 s = 18 frames at 60 fps
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthOverPitch) {
    struct Case {
        bool oneShot;
        float pitch;
        int framesToEnd;
    };
    // Frames are 0.3 s x 60 / pitch: 18 at pitch 1, 9 at pitch 2 and 36 at pitch 0.5. Checking one
    // frame before the end and again at the end catches a sound that is a frame too short or too
    // long.
    for (Case c : {Case{false, 1, 18}, Case{true, 1, 18}, Case{false, 2, 9}, Case{true, 2, 9},
                   Case{false, 0.5f, 36}}) {
        SCOPED_TRACE(testing::Message() << (c.oneShot ? "one-shot" : "Play") << " at pitch " << c.pitch);
        AudioSource* s = MakeSource();
        s->pitch = c.pitch;
        if (c.oneShot) {
            s->PlayOneShot(shortClip);
        } else {
            s->clip = shortClip;
            s->Play();
        }
        EXPECT_TRUE(s->isPlaying());
        Steps(c.framesToEnd - 1);
        EXPECT_TRUE(s->isPlaying());
        Step();
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsItsTime) {
    AudioSource* s = MakeSource(shortClip);
    s->loop = true;
    s->Play();
    Steps(60);
    EXPECT_TRUE(s->isPlaying());
    // Three full passes take 0.9 s, leaving 0.1 s.
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);  // 1.0 s into a 0.3 s loop
}

TEST_F(AudioSourceTest, TimeRunsWhenMutedSilentOrGamePaused) {
    AudioSource* s = MakeSource(shortClip);
    s->mute = true;
    s->volume = 0;
    Time::timeScale = 0;  // the game's pause does not hold sounds; the sound manager decides
    s->Play();
    Steps(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    // 6 + 12 = 18 frames, the full clip, so the sound ends on schedule though nobody could hear
    // it.
    Steps(12);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopPlayPauseAndUnPause) {
    AudioSource* s = MakeSource(shortClip);
    s->loop = true;
    s->Play();
    // Started next to the looping clip so that Stop has both kinds of sound to end.
    s->PlayOneShot(shortClip);
    Steps(6);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->oneShots().empty()) << "Stop ends one-shots too";
    EXPECT_EQ(s->time(), 0.0f);

    s->Play();
    Steps(3);
    s->Play();  // restarts
    // Without the restart the time would still be 0.05 s from the three steps before.
    EXPECT_EQ(s->time(), 0.0f);
    Steps(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);

    s->Pause();
    // A paused source counts as not playing, so callers need isPaused to tell it from a finished
    // one.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    Steps(30);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Steps(6);
    // Only the 6 + 6 running frames count. Had the 30 paused ones counted too, the loop would have
    // wrapped to 0.1 s.
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClip) {
    AudioSource* s = MakeSource(ConstantClip(1.0f));
    s->Play();
    Steps(3);
    s->PlayOneShot(shortClip, 0.5f);
    s->PlayOneShot(shortClip);
    ASSERT_EQ(s->oneShots().size(), 2u);
    // One-shots are listed in the order they were started, each with its own volume scale.
    EXPECT_EQ(s->oneShots()[0].volumeScale, 0.5f);
    EXPECT_NEAR(s->time(), 0.05f, 1e-4f) << "a one-shot does not restart the clip";
    // Enough for the 0.3 s one-shots to end, while the 1 s clip has only reached 0.35 s.
    Steps(18);
    EXPECT_TRUE(s->oneShots().empty());
    EXPECT_TRUE(s->isPlaying());

    // A source used for typing ticks never grows without bound.
    for (int i = 0; i < 40; ++i) s->PlayOneShot(shortClip);
    // Holds only while kMaxOneShots is at most 40; a higher cap needs a longer loop above.
    EXPECT_EQ(s->oneShots().size(), AudioSource::kMaxOneShots);
}

TEST_F(AudioSourceTest, InactiveObjectStopsItsSources) {
    AudioSource* s = MakeSource(shortClip);
    s->loop = true;
    s->playOnAwake = false;
    s->Play();
    s->gameObject()->SetActive(false);
    // Deactivation takes effect at once, with no Step in between.
    EXPECT_FALSE(s->isPlaying());
    Steps(3);
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "an inactive source cannot be started";
    EXPECT_TRUE(log.Contains("Play ignored, the source is disabled or its object inactive"));

    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying()) << "playOnAwake is off";
    // playOnAwake is changed while the source is off, so the sound that follows can only come from
    // enabling it.
    s->SetEnabled(false);
    s->playOnAwake = true;
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake plays whenever the source comes on";

    Destroy(s->gameObject());
    // Destroy takes effect during the Step, after which the source must be gone from the active
    // list too.
    Step();
    EXPECT_TRUE(AudioSource::Active().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipEndsTheOldOne) {
    AudioSource* s = MakeSource(ConstantClip(1.0f));
    s->Play();
    Steps(3);
    s->clip = shortClip;
    // Assigning another clip is enough to end the old sound; no Stop or Step is needed. This is
    // checked before the one-shot starts, as a one-shot would make isPlaying true again.
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(shortClip);
    Step();
    // Asks for the main voice because the running one-shot keeps isPlaying true.
    EXPECT_EQ(s->mainVoice(), nullptr);
    EXPECT_EQ(s->oneShots().size(), 1u) << "only the clip ends, not the one-shots";
    s->Play();
    EXPECT_EQ(s->mainVoice()->clip, shortClip);
}

TEST_F(AudioSourceTest, MissingClipOrBadPitchIsHarmless) {
    AudioSource* s = MakeSource();
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("Play without a clip"));
    EXPECT_TRUE(log.Contains("PlayOneShot without a clip"));

    s->clip = shortClip;
    // A negative pitch does not play backwards: like NaN it leaves the source playing with its
    // time standing still.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        s->pitch = bad;
        s->Play();
        Steps(3);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0f) << "pitch " << bad << " holds the sound";
    }
    s->pitch = 100;
    s->Play();
    Steps(6);
    EXPECT_FALSE(s->isPlaying()) << "pitch is capped at kMaxPitch (3): 0.3 s done in 0.1 s";
}

TEST_F(AudioSourceTest, ListenerPauseFreezesEverySource) {
    AudioSource* s = MakeSource(shortClip);
    s->Play();
    Steps(6);
    AudioListener::pause = true;
    Steps(30);
    // Unlike Pause on a source, the listener's pause leaves isPlaying true, so code waiting for a
    // sound to end keeps waiting.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    AudioListener::pause = false;
    // The remaining 0.2 s takes 12 frames.
    Steps(12);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, CopyKeepsSettingsButStartsSilent) {
    AudioSource* s = MakeSource(shortClip);
    s->loop = true;
    s->volume = 0.3f;
    s->pitch = 1.5f;
    // Otherwise the copy would start by itself on coming on, and the silence check below would
    // fail.
    s->playOnAwake = false;
    s->outputAudioMixerGroup = AudioMixer::Main().FindGroup("SFX");
    s->Play();
    GameObject* copy = Instantiate(s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isPlaying());
    // Equal pointers: the copy shares the clip instead of duplicating its data.
    EXPECT_EQ(c->clip, shortClip);
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->volume, 0.3f);
    EXPECT_EQ(c->pitch, 1.5f);
    EXPECT_EQ(c->outputAudioMixerGroup, s->outputAudioMixerGroup);
}

TEST_F(AudioSourceTest, OnlyOneSystemRuns) {
    // The fixture's system is already running, so this one must stay passive. If both advanced the
    // sources, six steps would give 0.2 s.
    AudioSystem second(AudioOptions{.headless = true});
    EXPECT_TRUE(log.Contains("A second audio system was made"));
    EXPECT_EQ(AudioSystem::Current(), audio.get());
    AudioSource* s = MakeSource(shortClip);
    s->Play();
    Steps(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f) << "time must not run twice as fast";
}

TEST_F(AudioSourceTest, OutputGainFollowsVolumeMuteGroupAndListener) {
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", AudioMixer::LinearToDecibel(0.5f));
    mixer.SetFloat("MusicVolume", AudioMixer::LinearToDecibel(0.5f));
    AudioSource* s = MakeSource();
    struct Case {
        float volume;
        bool mute;
        const char* group;
        float gain;
    };
    // Volume is clamped to 0..1, with NaN taken as 0, then multiplied by the group's gain. Music
    // is 0.5 x 0.5 = 0.25, so 0.8 gives 0.2; SFX has only the master's 0.5, so 0.8 gives 0.4.
    // Without a group the mixer has no say.
    for (Case c :
         {Case{1, false, nullptr, 1}, Case{0.4f, false, nullptr, 0.4f}, Case{2, false, nullptr, 1},
          Case{-1, false, nullptr, 0}, Case{std::numeric_limits<float>::quiet_NaN(), false, nullptr, 0},
          Case{1, true, nullptr, 0}, Case{0.8f, false, "Music", 0.2f}, Case{0.8f, false, "SFX", 0.4f}}) {
        s->volume = c.volume;
        s->mute = c.mute;
        s->outputAudioMixerGroup = c.group ? mixer.FindGroup(c.group) : nullptr;
        EXPECT_NEAR(s->outputGain(), c.gain, 1e-5f)
            << "volume " << c.volume << " group " << (c.group ? c.group : "-");
    }

    EXPECT_EQ(AudioListener::OutputGain(), 1.0f) << "no listener in the scene: still heard";
    auto* ears = GameObject::Create("Camera")->AddComponent<AudioListener>();
    AudioListener::volume = 0.5f;
    EXPECT_EQ(AudioListener::OutputGain(), 0.5f);
    // A disabled listener still counts as present, so the result is silence and not the full gain
    // of a scene without one.
    ears->SetEnabled(false);
    EXPECT_EQ(AudioListener::OutputGain(), 0.0f) << "every listener off: silence";
    ears->SetEnabled(true);
    AudioListener::pause = true;
    EXPECT_EQ(AudioListener::OutputGain(), 0.0f);
    AudioListener::pause = false;
    Destroy(ears->gameObject());
    // The listener is gone only after this Step, which brings back the no-listener case.
    Step();
    AudioListener::volume = 1;
    EXPECT_EQ(AudioListener::OutputGain(), 1.0f);
}
