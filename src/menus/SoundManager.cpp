/*
 * Keeps one music and sound player alive across scenes and ties it to the volume sliders of the
 * screen that is open. Each frame Update copies slider values to the audio sources and the stored
 * preferences, then looks for a scene change, which chooses and restarts the music, and last picks
 * up sliders if none are held. The preferences are the shared record: a newly found slider is
 * filled from them before Update reads it. Start must record the scene name before the first
 * Update compares it.
 */
#include "menus/SoundManager.h"

#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/LevelsObjectsManager.h"
#include "menus/UIManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

void SoundManager::Awake() {
    // The first one to wake stays; one that wakes later destroys its own object, so the music is
    // not doubled.
    if (!instance) instance = Ref<SoundManager>(this);
    else if (instance.Get() != this) Destroy(gameObject());
    DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    lastSceneName = SceneManager::GetActiveScene().name();
    // With no slider held yet, the volumes are not touched here: CheckIfSlidersAreNull fills a
    // slider from the store and the next Update passes it to the source.
    if (sfxVolumeSlider && audioSourceForSFX)
        audioSourceForSFX->volume = PlayerPrefs::GetFloat(PrefKeys::SFXVolume, PrefKeys::SFXVolumeDefault);
    if (bgVolumeSlider && audioSourceForBGVolume)
        audioSourceForBGVolume->volume = PlayerPrefs::GetFloat(PrefKeys::BGVolume, PrefKeys::BGVolumeDefault);
}

void SoundManager::Update() {
    // Stored only when the player moved a slider: the store keeps what was set, not a frame's echo of it.
    if (sfxVolumeSlider) {
        if (audioSourceForSFX) audioSourceForSFX->volume = sfxVolumeSlider->value();
        if (PlayerPrefs::GetFloat(PrefKeys::SFXVolume, PrefKeys::SFXVolumeDefault) != sfxVolumeSlider->value())
            PlayerPrefs::SetFloat(PrefKeys::SFXVolume, sfxVolumeSlider->value());
    }
    if (bgVolumeSlider) {
        if (audioSourceForBGVolume) audioSourceForBGVolume->volume = bgVolumeSlider->value();
        if (PlayerPrefs::GetFloat(PrefKeys::BGVolume, PrefKeys::BGVolumeDefault) != bgVolumeSlider->value())
            PlayerPrefs::SetFloat(PrefKeys::BGVolume, bgVolumeSlider->value());
    }
    const std::string& scene = SceneManager::GetActiveScene().name();
    // Start has already stored the opening scene's name, so the names match on the first frame;
    // the flag makes the handler run once for that scene too.
    if (scene != lastSceneName) {
        lastSceneName = scene;
        OnSceneChanged();
    } else if (!hasHandledSceneChange) {
        OnSceneChanged();
    }
    CheckIfSlidersAreNull();
}

void SoundManager::OnSceneChanged() {
    hasHandledSceneChange = true;
    Debug::Log("Scene changed! Running scene-specific logic...");
    PlayBGSoundBasedOnScene();
}

void SoundManager::CheckIfSlidersAreNull() {
    const std::string& scene = SceneManager::GetActiveScene().name();
    Ref<Slider> sfx, music;
    if (scene == "MainMenu" && UIManager::instance) {
        sfx = UIManager::instance->bgSfxSlider;
        music = UIManager::instance->bgMusicSlider;
    }
    // The open world has the same pause panel as the levels.
    if ((scene == "Gameplay" || scene == "OpenWorld") && GameManager::Instance) {
        sfx = GameManager::Instance->bgSfxSlider;
        music = GameManager::Instance->bgMusicSlider;
    }
    // A slider picked up starts from the stored volume, so opening a screen never resets it.
    if (!sfxVolumeSlider && sfx) {
        // Filled in the same call that adopts it: on the next frame Update writes a held slider's
        // value to the store, and an unfilled one would overwrite the saved volume.
        sfxVolumeSlider = sfx;
        sfx->SetValueWithoutNotify(PlayerPrefs::GetFloat(PrefKeys::SFXVolume, PrefKeys::SFXVolumeDefault));
    }
    if (!bgVolumeSlider && music) {
        bgVolumeSlider = music;
        music->SetValueWithoutNotify(PlayerPrefs::GetFloat(PrefKeys::BGVolume, PrefKeys::BGVolumeDefault));
    }
}

// Scenes other than MainMenu and Gameplay, OpenWorld among them, keep the clip already set and
// start it afresh.
void SoundManager::PlayBGSoundBasedOnScene() {
    if (!audioSourceForBGVolume) return;
    AudioSource& music = *audioSourceForBGVolume;
    if (music.isPlaying()) music.Stop();
    const std::string& scene = SceneManager::GetActiveScene().name();
    if (scene == "MainMenu") {
        music.clip = mainMenuBGSound;
    } else if (scene == "Gameplay") {
        // Looked up at this moment: a cutscene that begins or ends later changes the track when
        // this method is called again.
        bool cutscene = LevelsObjectsManager::Instance && LevelsObjectsManager::Instance->currentLevelManager &&
                        LevelsObjectsManager::Instance->currentLevelManager->isCutscenePlaying;
        music.clip = cutscene ? cutsceneBGSound : gameplayBGSound;
    }
    music.gameObject()->SetActive(true);
    music.SetEnabled(true);
    music.loop = true;
    if (music.clip) music.Play();  // a scene before the menu has no track yet
}

void SoundManager::PlayBgSounds() {
    if (!audioSourceForBGVolume) return;
    audioSourceForBGVolume->gameObject()->SetActive(true);
    audioSourceForBGVolume->SetEnabled(true);
    // Starts the clip already chosen; a track that is playing is not restarted.
    if (!audioSourceForBGVolume->isPlaying()) audioSourceForBGVolume->Play();
}

void SoundManager::StopBgSounds() {
    if (audioSourceForBGVolume && audioSourceForBGVolume->isPlaying()) audioSourceForBGVolume->Stop();
}

void SoundManager::SaveVolumeSettings() {
    PlayButtonClickSound();
    if (sfxVolumeSlider) PlayerPrefs::SetFloat(PrefKeys::SFXVolume, sfxVolumeSlider->value());
    if (bgVolumeSlider) PlayerPrefs::SetFloat(PrefKeys::BGVolume, bgVolumeSlider->value());
    // Update sets these values without calling Save; here they are saved at once.
    PlayerPrefs::Save();
}

void SoundManager::ClearVolumeSettings() {
    PlayerPrefs::DeleteKey(PrefKeys::SFXVolume);
    PlayerPrefs::DeleteKey(PrefKeys::BGVolume);
    PlayerPrefs::Save();
    // The sliders must return to the defaults along with the store, or the next Update would see a
    // difference and write the old volumes back.
    if (sfxVolumeSlider) sfxVolumeSlider->SetValue(PrefKeys::SFXVolumeDefault);
    if (bgVolumeSlider) bgVolumeSlider->SetValue(PrefKeys::BGVolumeDefault);
    if (audioSourceForSFX) audioSourceForSFX->volume = PrefKeys::SFXVolumeDefault;
    if (audioSourceForBGVolume) audioSourceForBGVolume->volume = PrefKeys::BGVolumeDefault;
}

void SoundManager::OneShot(const std::shared_ptr<AudioClip>& clip) {
    if (audioSourceForSFX && clip) audioSourceForSFX->PlayOneShot(clip);
}

void SoundManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("lastSceneName", lastSceneName);
    t("hasHandledSceneChange", hasHandledSceneChange);
    t.Show("music", [this] { return audioSourceForBGVolume && audioSourceForBGVolume->clip ? audioSourceForBGVolume->clip->name() : ""; });
    t.Copied(buttonClickSound);
    t.Copied(winSound);
    t.Copied(failSound);
    t.Copied(mainMenuBGSound);
    t.Copied(gameplayBGSound);
    t.Copied(cutsceneBGSound);
    t.Copied(typingSound);
    t.Copied(sfxVolumeSlider);
    t.Copied(bgVolumeSlider);
    t.Copied(audioSourceForBGVolume);
    t.Copied(audioSourceForSFX);
    t.Copied(audioSourceForText);
}
