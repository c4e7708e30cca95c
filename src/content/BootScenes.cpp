#include "content/BootScenes.h"

#include "boot/LoadSceneAutomatic.h"
#include "content/AdOverlayView.h"
#include "boot/PluginManager.h"
#include "boot/SceneLoad.h"
#include "boot/ScreenFader.h"
#include "boot/SplashScreen.h"
#include "content/Palette.h"
#include "content/SaveProblemNoticeView.h"
#include "content/UiKit.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthClips.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

namespace {
// Kept for the whole run: the sound manager with its three sources.
void AddSoundManager() {
    auto* go = GameObject::Create("SoundManager");
    auto source = [go](const char* name, bool loop) {
        auto* s = GameObject::Create(name, go->transform())->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = loop;
        return s;
    };
    auto* music = source("Music", true);
    music->volume = PlayerPrefs::GetFloat(PrefKeys::BGVolume, PrefKeys::BGVolumeDefault);
    auto* sfx = source("SFX", false);
    auto* typing = source("Typing", false);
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
}

void UiCamera() {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = palette::Night;
}

// A loading screen: title, two bars and the percentage.
LoadingBars LoadingScreen(Transform* parent, const std::string& title) {
    ui::Panel(parent, "Background", palette::Night);
    ui::Label(parent, "Title", title, {{0.5f, 0.62f}, {0, 0}, {1400, 200}}, 110, TextAnchor::MiddleCenter,
              palette::Sun);
    LoadingBars bars;
    bars.loadingBar = Ref<Image>(ui::FillBar(parent, "LoadingBar", {{0.5f, 0.3f}, {0, 0}, {1000, 16}},
                                             palette::Shadow, palette::Sky));
    bars._loadingslider = Ref<Image>(ui::FillBar(parent, "LoadingSlider", {{0.5f, 0.25f}, {0, 0}, {1000, 40}},
                                                 palette::Shadow, palette::Sun));
    bars.loadingText = Ref<Text>(ui::Label(parent, "LoadingText", "0%", {{0.5f, 0.18f}, {0, 0}, {400, 80}}, 48));
    return bars;
}
}  // namespace

void EnsurePluginCanvas() {
    if (FindObjectOfType<PluginManager>(true)) return;
    auto* plugins = GameObject::Create("PluginManager");
    auto* pluginCanvas = ui::Canvas("Canvas_Plugin", 2000);
    pluginCanvas->transform()->SetParent(plugins->transform(), false);
    pluginCanvas->AddComponent<AdOverlayView>();
    AddSaveProblemNotice(pluginCanvas->transform());
    plugins->AddComponent<PluginManager>();
}

void BuildBootScene() {
    GameObject::Create("SceneLoad")->AddComponent<SceneLoad>();
    EnsurePluginCanvas();
    AddSoundManager();
    UiCamera();
}

void BuildSplashScene() {
    UiCamera();
    auto* canvas = ui::Canvas("Canvas");
    auto* splash = canvas->AddComponent<SplashScreen>();
    splash->bars = LoadingScreen(canvas->transform(), "TORQUE TOWN");
    splash->sceneName = "MainMenu";
    splash->initialDelay = 2.5f;
}
