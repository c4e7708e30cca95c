/*
 * One instance serves the whole program: Awake keeps the first, marks it to survive scene changes
 * and destroys the object of any later one. Start then loads the volumes. Music loops on one
 * source, while clicks and the whoosh have sources of their own; the dip works on the mixer's
 * music level and leaves the sources alone.
 */
#pragma once
// The music player over named tracks, the interface clicks that briefly dip the music, and the
// mixer volumes in decibels. Kept for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

struct BgmClips {
    std::shared_ptr<AudioClip> clip;
    std::string clipName;
};

class AudioController : public Behaviour {
    TT_COMPONENT(AudioController)
    void ListFields(FieldTable& t) override;
    static inline Ref<AudioController> Instance;
    // Each name serves both as the mixer parameter and as the PlayerPrefs key.
    static constexpr const char* MUSIC_VOL = "MusicVolume";
    static constexpr const char* SFX_VOL = "SFXVolume";

    AudioMixer* audioMixer = &AudioMixer::Main();
    Ref<AudioSource> musicSource, sfxSource, wooshSource;
    std::vector<BgmClips> bgmClips;
    std::shared_ptr<AudioClip> uiClick, nextButtonClick, backButtonClick, whoosh;
    // Share of the level kept during a dip: 1.0 falls to 0.6, then returns.
    float musicDuckAmount = 0.6f;
    float fadeSpeed = 0.15f;  // seconds per fade
    // The level a dip starts from and returns to, held in 0..1 by SetMusicVolume; the fades never
    // change it.
    float currentMusicVolume = 1;

    void Awake() override;
    void Start() override;

    void PlayMusic(int index);
    void PlayRandomMusic();
    void StopBGM();
    std::string GetCurrentAudioName(int index) const;
    void PlayUIClick();
    void PlayNextbuttonClick();
    void PlayBackbuttonClick();
    void PlayWhoosh();
    void SetMusicVolume(float value);
    void SetSFXVolume(float value);
    void LoadVolume();
    void DuckMusic();

private:
    Routine Duck();
    Routine Fade(float from, float to);
    void OneShot(const std::shared_ptr<AudioClip>& clip);
    // The dip in progress; DuckMusic stops it before starting another, so two fades don't compete
    // for the same mixer level.
    CoroutineHandle duck_;
};
