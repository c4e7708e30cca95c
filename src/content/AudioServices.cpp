/*
 * Creates one object for the SoundManager and one for the AudioController, each with its audio
 * sources as children, and fills in their clips. Both hold the same music source, so what one does
 * to it affects the other. A second function puts two sliders in a pause window and leaves them
 * with the GameManager; of these only the effects slider gets a listener here, which passes its
 * value to the AudioController.
 */
#include "content/AudioServices.h"

#include <string>

#include "content/UiKit.h"
#include "content/art/Icons.h"
#include "gameplay/GameManager.h"
#include "menus/AudioController.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

namespace {
// Each source gets a child object of its own, so one owner can carry several with different
// looping and routing. A null group leaves the mixer output as the component came.
AudioSource* Source(GameObject* owner, const char* name, bool loop, const char* group) {
    auto* s = GameObject::Create(name, owner->transform())->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->loop = loop;
    if (group) s->outputAudioMixerGroup = AudioMixer::Main().FindGroup(group);
    return s;
}
}  // namespace

void AddAudioServices() {
    auto* go = GameObject::Create("SoundManager");
    // The music goes through the mixer so interface clicks can dip it; the effects of the
    // sound manager set their level on the source itself.
    auto* music = Source(go, "Music", true, "Music");
    // Set before either service receives the source; with nothing stored, the default from
    // PrefKeys is used.
    music->volume = PlayerPrefs::GetFloat(PrefKeys::BGVolume, PrefKeys::BGVolumeDefault);
    auto* sfx = Source(go, "SFX", false, nullptr);
    auto* typing = Source(go, "Typing", false, nullptr);
    auto* sm = go->AddComponent<SoundManager>();
    sm->audioSourceForBGVolume = Ref<AudioSource>(music);
    sm->audioSourceForSFX = Ref<AudioSource>(sfx);
    sm->audioSourceForText = Ref<AudioSource>(typing);
    sm->buttonClickSound = ClipLibrary::Get("ButtonClick");
    sm->winSound = ClipLibrary::Get("WinJingle");
    sm->failSound = ClipLibrary::Get("FailJingle");
    sm->mainMenuBGSound = ClipLibrary::Get("MenuMusic");
    sm->gameplayBGSound = ClipLibrary::Get("GameplayMusic");
    sm->cutsceneBGSound = ClipLibrary::Get("CutsceneMusic");
    sm->typingSound = ClipLibrary::Get("TypingTick");

    auto* controllerObject = GameObject::Create("AudioController");
    auto* audio = controllerObject->AddComponent<AudioController>();
    audio->musicSource = Ref<AudioSource>(music);
    audio->sfxSource = Ref<AudioSource>(Source(controllerObject, "InterfaceSFX", false, "SFX"));
    audio->wooshSource = Ref<AudioSource>(Source(controllerObject, "Whoosh", false, "SFX"));
    // The same three clips the sound manager holds, here each paired with a title.
    audio->bgmClips = {{ClipLibrary::Get("MenuMusic"), "Torque Town Theme"},
                       {ClipLibrary::Get("GameplayMusic"), "City Cruise"},
                       {ClipLibrary::Get("CutsceneMusic"), "Showtime"}};
    audio->uiClick = ClipLibrary::Get("ButtonClick");
    audio->nextButtonClick = ClipLibrary::Get("NextClick");
    audio->backButtonClick = ClipLibrary::Get("BackClick");
    audio->whoosh = ClipLibrary::Get("Whoosh");
}

void AddPauseVolumes(GameManager* gm, Transform* window) {
    // The icon sits 215 to the left of the slider's offset x: the music slider at -200 has its
    // icon at -415, the effects slider at 290 has it at 75.
    auto slider = [window](const char* name, const char* icon, float x) {
        auto* picture = ui::Box(window, std::string(name) + "Icon", {{0.5f, 0.75f}, {x - 215, 0}, {50, 50}},
                                Color::white());
        picture->sprite = Icons::Get(icon);
        picture->raycastTarget = false;
        // The sound manager moves it to the stored volume when it picks it up.
        return Ref<Slider>(ui::ValueSlider(window, name, {{0.5f, 0.75f}, {x, 0}, {340, 30}}, 0));
    };
    gm->bgMusicSlider = slider("MusicSlider", "music", -200);
    gm->bgSfxSlider = slider("SfxSlider", "sound", 290);
    // Instance is looked up at each change and not captured, so the slider keeps no pointer to a
    // controller; while there is none, the change is dropped.
    gm->bgSfxSlider->onValueChanged.AddListener([](float v) {
        if (AudioController::Instance) AudioController::Instance->SetSFXVolume(v);
    });
}
