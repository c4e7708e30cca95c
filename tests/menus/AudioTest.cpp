/*
 * Checks menu sound at two levels. The first fixture builds an AudioController with two sources
 * and constant clips, then reads the results back from the shared AudioMixer in decibels and from
 * PlayerPrefs. The second registers a menu scene whose builder makes fresh sliders on each load,
 * and follows a volume from slider to preference to audio source, across a scene load and a
 * restart. Time moves only through Step, Steps and Simulate, so the fades are checked at chosen
 * moments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "menus/AudioController.h"
#include "menus/MenuTestSupport.h"
#include "menus/SoundManager.h"
#include "menus/UIManager.h"
#include "platform/audio/AudioTestClips.h"  // tests/
#include "progress/PrefKeys.h"
#include "progress/ProfileData.h"
#include "progress/SaveData.h"
#include "support/DataFolder.h"

namespace {
class AudioTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        SaveData::Instance = std::make_unique<SaveData>();
        // The mixer is shared by the whole process, so both groups go back to 0 dB here; otherwise
        // a level left by an earlier test would shift the expectations.
        AudioMixer::Main().SetFloat("MusicVolume", 0);
        AudioMixer::Main().SetFloat("SFXVolume", 0);
    }
    // The tracks argument may be 0 to 3, because each clip takes its name from the three-entry
    // array. Sources and clips are assigned before the Step that runs the first frame.
    AudioController* MakeController(int tracks) {
        auto* go = GameObject::Create("AudioController");
        auto* audio = go->AddComponent<AudioController>();
        audio->musicSource = Ref<AudioSource>(GameObject::Create("Music", go->transform())->AddComponent<AudioSource>());
        audio->sfxSource = Ref<AudioSource>(GameObject::Create("Sfx", go->transform())->AddComponent<AudioSource>());
        const char* names[] = {"MenuMusic", "GameplayMusic", "CutsceneMusic"};
        for (int i = 0; i < tracks; ++i) audio->bgmClips.push_back({ConstantClip(8.0f), names[i]});
        audio->nextButtonClick = ConstantClip(0.1f);
        Step();
        return audio;
    }
    static float MusicDb() {
        float db = 0;
        AudioMixer::Main().GetFloat("MusicVolume", db);
        return db;
    }
};

TEST_F(AudioTest, TwoQuickNextClicksDipTheMusicTwiceAndItComesBack) {
    auto* audio = MakeController(3);
    EXPECT_FLOAT_EQ(MusicDb(), 0);
    const float low = AudioMixer::LinearToDecibel(audio->musicDuckAmount);  // about -4.4 dB
    audio->PlayNextbuttonClick();
    // The first dip has reached its floor after 0.2 s. At 0.3 s the level is rising again, so the
    // second click lands in mid-recovery. If that half-recovered level were taken as the normal
    // one, the last check would end short of 0 dB.
    Simulate(0.2f);
    EXPECT_NEAR(MusicDb(), low, 0.01f);
    Simulate(0.1f);  // on its way back up
    EXPECT_GT(MusicDb(), low + 0.5f);
    audio->PlayNextbuttonClick();  // dips again from where it is
    Simulate(0.2f);
    EXPECT_NEAR(MusicDb(), low, 0.01f);
    Simulate(0.2f);  // down, a pause, up: about 0.35 s after the last click, plus a frame per step
    EXPECT_FLOAT_EQ(MusicDb(), 0);
}

TEST_F(AudioTest, TheShuffleLeavesTheLastTrackOutAndCopesWithFewTracks) {
    auto* none = MakeController(0);
    none->PlayRandomMusic();
    EXPECT_TRUE(log.Contains("no music tracks"));
    // Removed before the next controller is made, so the two never exist side by side.
    DestroyImmediate(none->gameObject());

    auto* one = MakeController(1);
    one->PlayRandomMusic();
    EXPECT_EQ(one->musicSource->clip, one->bgmClips[0].clip);
    // With two tracks, leaving out the last leaves only index 0. An even draw over both would pass
    // all 20 rounds about once in a million runs.
    one->bgmClips.push_back({ConstantClip(8.0f), "Two"});
    for (int i = 0; i < 20; ++i) {
        one->PlayRandomMusic();
        EXPECT_EQ(one->musicSource->clip, one->bgmClips[0].clip);
    }
    one->PlayMusic(5);  // ignored
    EXPECT_EQ(one->GetCurrentAudioName(5), "");
    EXPECT_EQ(one->GetCurrentAudioName(1), "Two");
}

TEST_F(AudioTest, SilentOrBrokenVolumesNeverReachTheLogarithm) {
    auto* audio = MakeController(1);
    // The logarithm of 0 is minus infinity, and that of a negative number is not a number. NaN
    // also fails every ordered comparison, so a plain "v <= 0" test would let it through.
    for (float v : {0.0f, -1.0f, std::nanf("")}) {
        audio->SetSFXVolume(v);
        float db = 0;
        AudioMixer::Main().GetFloat("SFXVolume", db);
        EXPECT_FLOAT_EQ(db, AudioMixer::kSilenceDb) << v;
        // The fallback of -1 tells a stored 0 apart from a key that was never written.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PrefKeys::SFXVolume, -1), 0) << v;
    }
    audio->SetMusicVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio->currentMusicVolume, 0);
}

// The menu's settings sliders, as the menu scene shares them with the sound manager.
class VolumesTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        data = std::make_unique<DataFolder>();
        PlayerPrefs::Reset();
        SaveData::Instance = std::make_unique<SaveData>();
        // The builder runs again on each load, so the sliders from the previous load are replaced
        // rather than reused.
        SceneManager::Register("MainMenu", 1, [this] { BuildMenu(); });
    }
    void TearDown() override {
        // The scene and engine go first, so the data folder still exists while their objects are
        // destroyed.
        MenuFixture::TearDown();
        data.reset();
    }
    // The settings panel and the UIManager hold the same two sliders. The manager's object is
    // activated last, when these references are in place.
    void BuildMenu() {
        auto* go = Hidden("UIManager");
        auto* menu = go->AddComponent<UIManager>();
        auto* settings = Hidden("Settings");
        auto* panel = settings->AddComponent<GameSettings>();
        panel->musicSlider = Ref<Slider>(GameObject::Create("Music", settings->transform())->AddComponent<Slider>());
        panel->sfxSlider = Ref<Slider>(GameObject::Create("Sfx", settings->transform())->AddComponent<Slider>());
        // Set without notifying, so no listener takes 1 for a player's choice. It also differs
        // from the 0.6 and 0.3 used below, so a slider that kept its start value would be noticed.
        panel->musicSlider->SetValueWithoutNotify(1);  // the sliders' own start values
        panel->sfxSlider->SetValueWithoutNotify(1);
        menu->bgMusicSlider = panel->musicSlider;
        menu->bgSfxSlider = panel->sfxSlider;
        settingsPanel = Ref<GameObject>(settings);
        go->SetActive(true);
    }
    SoundManager* MakeSoundManager() {
        auto* go = GameObject::Create("SoundManager");
        auto* sm = go->AddComponent<SoundManager>();
        sm->audioSourceForBGVolume = Ref<AudioSource>(GameObject::Create("Music", go->transform())->AddComponent<AudioSource>());
        sm->audioSourceForSFX = Ref<AudioSource>(GameObject::Create("Sfx", go->transform())->AddComponent<AudioSource>());
        return sm;
    }
    void LoadMenu() {
        SceneManager::LoadScene("MainMenu");
        Steps(3);
        settingsPanel->SetActive(true);  // the player opens the settings
        Steps(2);
    }
    Ref<GameObject> settingsPanel;
    std::unique_ptr<DataFolder> data;
};

TEST_F(VolumesTest, AVolumeSetInSettingsSurvivesASceneLoadAndARestart) {
    auto* sm = MakeSoundManager();
    LoadMenu();
    EXPECT_FLOAT_EQ(sm->bgVolumeSlider->value(), PrefKeys::BGVolumeDefault);
    sm->bgVolumeSlider->SetValue(0.6f);
    sm->sfxVolumeSlider->SetValue(0.3f);
    Step();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PrefKeys::BGVolume), 0.6f);
    EXPECT_FLOAT_EQ(sm->audioSourceForBGVolume->volume, 0.6f);

    LoadMenu();  // a scene load: new sliders
    EXPECT_FLOAT_EQ(sm->bgVolumeSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(sm->sfxVolumeSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PrefKeys::BGVolume), 0.6f);
    EXPECT_FLOAT_EQ(sm->audioSourceForBGVolume->volume, 0.6f);

    // A restart: the store is read back from its file into a fresh process state.
    ASSERT_TRUE(PlayerPrefs::Save());
    // The old manager goes before the store is emptied. After Reset, 0.6 and 0.3 can only come
    // from what Save wrote and Load reads back.
    DestroyImmediate(sm->gameObject());
    PlayerPrefs::Reset();
    PlayerPrefs::Load();
    SaveData::Instance = std::make_unique<SaveData>();
    auto* again = MakeSoundManager();
    LoadMenu();
    EXPECT_FLOAT_EQ(again->bgVolumeSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(again->sfxVolumeSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(again->audioSourceForBGVolume->volume, 0.6f);
    EXPECT_FLOAT_EQ(again->audioSourceForSFX->volume, 0.3f);
}
}  // namespace
