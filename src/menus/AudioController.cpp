#include "menus/AudioController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Coroutine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/SaveData.h"

namespace {
// A volume from a slider or a file: NaN counts as silence, anything else is kept in 0..1.
float Sanitised(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void AudioController::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = Ref<AudioController>(this);
    DontDestroyOnLoad(gameObject());
}

void AudioController::Start() { LoadVolume(); }

// The music's level is the sound manager's music source (the player's music slider); the music
// group stays at full and only dips for clicks, so that level is not applied twice. Effects
// come from the store, which keeps the player's choice across runs.
void AudioController::LoadVolume() {
    SetMusicVolume(1);
    float sfx = SaveData::Instance ? SaveData::Instance->sfxVol : 1.0f;
    if (PlayerPrefs::HasKey(SFX_VOL)) sfx = PlayerPrefs::GetFloat(SFX_VOL);
    if (SaveData::Instance) SaveData::Instance->sfxVol = sfx;
    SetSFXVolume(sfx);
}

void AudioController::SetMusicVolume(float value) {
    currentMusicVolume = Sanitised(value);
    audioMixer->SetFloat(MUSIC_VOL, AudioMixer::LinearToDecibel(currentMusicVolume));
    PlayerPrefs::SetFloat(MUSIC_VOL, currentMusicVolume);
}

void AudioController::SetSFXVolume(float value) {
    const float v = Sanitised(value);
    audioMixer->SetFloat(SFX_VOL, AudioMixer::LinearToDecibel(v));
    PlayerPrefs::SetFloat(SFX_VOL, v);
}

void AudioController::PlayMusic(int index) {
    if (index < 0 || index >= static_cast<int>(bgmClips.size()) || !musicSource) return;
    musicSource->clip = bgmClips[static_cast<size_t>(index)].clip;
    musicSource->loop = true;
    musicSource->Play();
}

void AudioController::PlayRandomMusic() {
    Debug::Log("Random Sound Play");
    if (bgmClips.empty()) {
        Debug::LogWarning("AudioController: no music tracks to pick from");
        return;
    }
    // The last track is left out of the shuffle, unless it is the only one.
    const int count = static_cast<int>(bgmClips.size());
    PlayMusic(Random::Range(0, std::max(1, count - 1)));
}

void AudioController::StopBGM() {
    if (musicSource) musicSource->Stop();
}

std::string AudioController::GetCurrentAudioName(int index) const {
    if (index < 0 || index >= static_cast<int>(bgmClips.size())) return "";
    return bgmClips[static_cast<size_t>(index)].clipName;
}

void AudioController::OneShot(const std::shared_ptr<AudioClip>& clip) {
    if (sfxSource && clip) sfxSource->PlayOneShot(clip);
}

void AudioController::PlayUIClick() { OneShot(uiClick); }

void AudioController::PlayNextbuttonClick() {
    DuckMusic();
    OneShot(nextButtonClick);
}

void AudioController::PlayBackbuttonClick() {
    DuckMusic();
    OneShot(backButtonClick);
}

void AudioController::PlayWhoosh() {
    DuckMusic();
    if (wooshSource && whoosh) {
        wooshSource->clip = whoosh;
        wooshSource->Play();
    }
}

void AudioController::DuckMusic() {
    if (duck_) StopCoroutine(duck_);
    duck_ = StartCoroutine(Duck());
}

Routine AudioController::Duck() {
    const float low = currentMusicVolume * musicDuckAmount;
    co_await Fade(currentMusicVolume, low);
    co_await WaitForSecondsRealtime{0.05f};
    co_await Fade(low, currentMusicVolume);
}

// On unscaled time, so a click in the pause menu dips the music too.
Routine AudioController::Fade(float from, float to) {
    float t = 0;
    while (true) {
        const float k = fadeSpeed > 0 ? std::min(1.0f, t / fadeSpeed) : 1.0f;
        audioMixer->SetFloat(MUSIC_VOL, AudioMixer::LinearToDecibel(from + k * (to - from)));
        if (k >= 1) break;
        co_await NextFrame{};
        t += Time::unscaledDeltaTime;
    }
}

void AudioController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        float db = 0;
        audioMixer->GetFloat(MUSIC_VOL, db);
        out["musicDb"] = db;
        out["currentMusicVolume"] = currentMusicVolume;
        out["music"] = musicSource && musicSource->clip ? musicSource->clip->name() : "";
    });
    t.Copied(audioMixer);
    t.Copied(musicSource);
    t.Copied(sfxSource);
    t.Copied(wooshSource);
    t.Copied(bgmClips);
    t.Copied(uiClick);
    t.Copied(nextButtonClick);
    t.Copied(backButtonClick);
    t.Copied(whoosh);
    t.Copied(musicDuckAmount);
    t.Copied(fadeSpeed);
    t.Copied(currentMusicVolume);
}
