/*
 * Builds the two scenes shown before the main menu. The boot scene creates the start-up objects:
 * scene loading, tracking permission, the plug-in canvas, remote config, adverts and audio. The
 * splash scene draws a title with progress bars and hands them to SplashScreen, together with the
 * name of the scene to follow. Each scene makes its own camera.
 */
#include "content/BootScenes.h"

#include "boot/ATTAcess.h"
#include "boot/AttPermissionRequest.h"
#include "boot/LoadSceneAutomatic.h"
#include "content/AdOverlayView.h"
#include "content/AdsObjects.h"
#include "boot/PluginManager.h"
#include "boot/SceneLoad.h"
#include "boot/ScreenFader.h"
#include "boot/SplashScreen.h"
#include "content/Palette.h"
#include "content/RemoteConfigObjects.h"
#include "content/SaveProblemNoticeView.h"
#include "content/UiKit.h"
#include "content/AudioServices.h"
#include "platform/render/Camera.h"

namespace {
void UiCamera() {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = palette::Night;
}

// A loading screen: title, two bars and the percentage.
LoadingBars LoadingScreen(Transform* parent, const std::string& title) {
    // Created first so that it lies beneath the title, the bars and the percentage.
    ui::Panel(parent, "Background", palette::Night);
    ui::Label(parent, "Title", title, {{0.5f, 0.62f}, {0, 0}, {1400, 200}}, 110, TextAnchor::MiddleCenter,
              palette::Sun);
    LoadingBars bars;
    bars.loadingBar = Ref<Image>(ui::FillBar(parent, "LoadingBar", {{0.5f, 0.3f}, {0, 0}, {1000, 16}},
                                             palette::Shadow, palette::Sky));
    // On a canvas 1080 units high the two bar centres are 54 apart; half heights of 8 and 20 leave
    // a gap of 26.
    bars._loadingslider = Ref<Image>(ui::FillBar(parent, "LoadingSlider", {{0.5f, 0.25f}, {0, 0}, {1000, 40}},
                                                 palette::Shadow, palette::Sun));
    bars.loadingText = Ref<Text>(ui::Label(parent, "LoadingText", "0%", {{0.5f, 0.18f}, {0, 0}, {400, 80}}, 48));
    return bars;
}
}  // namespace

void EnsurePluginCanvas() {
    // An existing PluginManager ends the call here, so calling again from another scene adds no
    // second canvas.
    if (FindObjectOfType<PluginManager>(true)) return;
    auto* plugins = GameObject::Create("PluginManager");
    auto* pluginCanvas = ui::Canvas("Canvas_Plugin", 2000);
    pluginCanvas->transform()->SetParent(plugins->transform(), false);
    pluginCanvas->AddComponent<AdOverlayView>();
    AddSaveProblemNotice(pluginCanvas->transform());
    // Added last, when the canvas with its overlay and save notice already hangs under this
    // object.
    plugins->AddComponent<PluginManager>();
}

void BuildBootScene() {
    GameObject::Create("SceneLoad")->AddComponent<SceneLoad>();
    // Where the system asks for tracking permission this starter leads on once it is settled;
    // a desktop never settles it, so SceneLoad does.
    auto* tracking = GameObject::Create("ATTAcess");
    tracking->AddComponent<ATTAcess>();
    tracking->AddComponent<AttPermissionRequest>();
    EnsurePluginCanvas();
    AddRemoteConfigObjects();
    AddAdsObjects();
    AddAudioServices();
    UiCamera();
}

void BuildSplashScene() {
    UiCamera();
    auto* canvas = ui::Canvas("Canvas");
    auto* splash = canvas->AddComponent<SplashScreen>();
    // These fields are set after AddComponent returns, so anything SplashScreen did while being
    // added would still see its defaults.
    splash->bars = LoadingScreen(canvas->transform(), "TORQUE TOWN");
    splash->sceneName = "MainMenu";
    splash->initialDelay = 2.5f;
}
