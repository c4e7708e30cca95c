#include "content/AudioServices.h"

#include <string>

#include "content/UiKit.h"
#include "gameplay/GameManager.h"
#include "menus/AudioController.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthClips.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Sprites.h"
#include "progress/PrefKeys.h"

namespace {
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
    music->volume = PlayerPrefs::GetFloat(PrefKeys::BGVolume, PrefKeys::BGVolumeDefault);
    auto* sfx = Source(go, "SFX", false, nullptr);
    auto* typing = Source(go, "Typing", false, nullptr);
    auto* sm = go->AddComponent<SoundManager>();
    sm->audioSourceForBGVolume = Ref<AudioSource>(music);
    sm->audioSourceForSFX = Ref<AudioSource>(sfx);
    sm->audioSourceForText = Ref<AudioSource>(typing);
    sm->buttonClickSound = SynthClips::Get("ButtonClick");
    sm->winSound = SynthClips::Get("WinJingle");
    sm->failSound = SynthClips::Get("FailJingle");
    sm->mainMenuBGSound = SynthClips::Get("MenuMusic");
    sm->gameplayBGSound = SynthClips::Get("GameplayMusic");
    sm->cutsceneBGSound = SynthClips::Get("CutsceneMusic");
    sm->typingSound = SynthClips::Get("TypingTick");

    auto* controllerObject = GameObject::Create("AudioController");
    auto* audio = controllerObject->AddComponent<AudioController>();
    audio->musicSource = Ref<AudioSource>(music);
    audio->sfxSource = Ref<AudioSource>(Source(controllerObject, "InterfaceSFX", false, "SFX"));
    audio->wooshSource = Ref<AudioSource>(Source(controllerObject, "Whoosh", false, "SFX"));
    audio->bgmClips = {{SynthClips::Get("MenuMusic"), "Torque Town Theme"},
                       {SynthClips::Get("GameplayMusic"), "City Cruise"},
                       {SynthClips::Get("CutsceneMusic"), "Showtime"}};
    audio->uiClick = SynthClips::Get("ButtonClick");
    audio->nextButtonClick = SynthClips::Get("NextClick");
    audio->backButtonClick = SynthClips::Get("BackClick");
    audio->whoosh = SynthClips::Get("Whoosh");
}

void AddPauseVolumes(GameManager* gm, Transform* window) {
    auto slider = [window](const char* name, const char* icon, float x) {
        auto* picture = ui::Box(window, std::string(name) + "Icon", {{0.5f, 0.75f}, {x - 215, 0}, {50, 50}},
                                Color::white());
        picture->sprite = Sprites::Icon(icon);
        picture->raycastTarget = false;
        // The sound manager moves it to the stored volume when it picks it up.
        return Ref<Slider>(ui::ValueSlider(window, name, {{0.5f, 0.75f}, {x, 0}, {340, 30}}, 0));
    };
    gm->bgMusicSlider = slider("MusicSlider", "music", -200);
    gm->bgSfxSlider = slider("SfxSlider", "sound", 290);
    gm->bgSfxSlider->onValueChanged.AddListener([](float v) {
        if (AudioController::Instance) AudioController::Instance->SetSFXVolume(v);
    });
}
