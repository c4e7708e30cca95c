/*
 * Builds a loading screen with a title, two bars, a percentage and a turning coin, then attaches
 * what drives them. The timed kind splits the work between a bar filler and a scene loader; the
 * other gives bars and loading to a single component. Showing the panel is what sets it going.
 */
#include "boot/LoadSceneAutomatic.h"
#include "boot/SplashScreen.h"
#include "content/Palette.h"
#include "content/art/Icons.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "menus/ContinuousRotation.h"

GameObject* BuildLoadingPanel(Transform* root, const char* name, const char* title, const char* scene, bool timed) {
    auto* panel = ui::Panel(root, name, palette::Night);
    panel->SetActive(false);  // the loader starts loading as soon as it is shown
    Transform* t = panel->transform();
    ui::Label(t, "Title", title, {{0.5f, 0.62f}, {0, 0}, {1400, 200}}, 110, TextAnchor::MiddleCenter, palette::Sun);
    // Collected once so that either kind of loader below can be given the same set of widgets.
    LoadingBars bars;
    bars.loadingBar =
        Ref<Image>(ui::FillBar(t, "LoadingBar", {{0.5f, 0.3f}, {0, 0}, {1000, 16}}, palette::Shadow, palette::Sky));
    bars._loadingslider =
        Ref<Image>(ui::FillBar(t, "LoadingSlider", {{0.5f, 0.25f}, {0, 0}, {1000, 40}}, palette::Shadow, palette::Sun));
    bars.loadingText = Ref<Text>(ui::Label(t, "LoadingText", "0%", {{0.5f, 0.18f}, {0, 0}, {400, 80}}, 48));
    auto* spinner = ui::Box(t, "Spinner", {{0.5f, 0.42f}, {0, 0}, {110, 110}}, palette::Sun);
    spinner->sprite = Icons::Get("coin");
    spinner->raycastTarget = false;
    auto* spin = spinner->gameObject()->AddComponent<ContinuousRotation>();
    // With X and Z off, the coin can turn only about its upright axis, not roll like a wheel.
    spin->rotateX = spin->rotateZ = false;
    spin->rotationSpeed = 180;
    constexpr float kSeconds = 3;
    if (timed) {
        // These two do not refer to each other; the shared kSeconds is what keeps the bar and the
        // load in step, so change the time for both.
        auto* filler = panel->AddComponent<LoadingBarFiller>();
        filler->bars = bars;
        filler->initialDelay = kSeconds;
        auto* loader = panel->AddComponent<LoadSceneAutomatic>();
        loader->sceneToLoadName = scene;
        loader->delayInLoading = kSeconds;
    } else {
        auto* loader = panel->AddComponent<SplashScreen>();
        loader->bars = bars;
        loader->sceneName = scene;
        loader->initialDelay = kSeconds;
    }
    return panel;
}
