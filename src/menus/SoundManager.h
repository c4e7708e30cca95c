/*
 * Gives other menu code one shared object to ask for music and interface sounds; the quick sounds
 * go through OneShot, which skips an unset clip or source.
 */
#pragma once
// Scene-aware background music and the interface sounds, kept for the whole run,
// with the two volume sliders of the current screen.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"

class SoundManager : public Behaviour {
    TT_COMPONENT(SoundManager)
    void ListFields(FieldTable& t) override;
    // Empty until the first Awake, so test it before use.
    static inline Ref<SoundManager> instance;

    std::shared_ptr<AudioClip> buttonClickSound, winSound, failSound, mainMenuBGSound, gameplayBGSound,
        cutsceneBGSound, typingSound;
    // Taken from the current scene's UIManager or GameManager when empty; one already held is not
    // replaced.
    Ref<Slider> sfxVolumeSlider, bgVolumeSlider;
    Ref<AudioSource> audioSourceForBGVolume, audioSourceForSFX, audioSourceForText;
    std::string lastSceneName;
    // False until the first scene's music has been chosen.
    bool hasHandledSceneChange = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayButtonClickSound() { OneShot(buttonClickSound); }
    void PlayWinSound() { OneShot(winSound); }
    void PlayFailSound() { OneShot(failSound); }
    void PlayBGSoundBasedOnScene();
    void PlayBgSounds();
    void StopBgSounds();
    void SaveVolumeSettings();
    void ClearVolumeSettings();
    void CheckIfSlidersAreNull();
    void OnSceneChanged();

private:
    void OneShot(const std::shared_ptr<AudioClip>& clip);
};
