/*
 * Assembles three independent sets of objects for a scene: a no-connection screen, the components
 * that thin out a scene by memory tier, and a delayed hint about vehicles. Each function only
 * creates and wires components; the work happens later, through the callbacks and references set
 * here. Callbacks hold Ref handles and test them before use, since their targets may be gone when
 * an event fires.
 */
#include "content/DeviceGuards.h"

#include "boot/CallAfterDelay.h"
#include "boot/InAppUpdate.h"
#include "boot/NoInternetCondition.h"
#include "boot/PlaytimeTracker.h"
#include "boot/RamBasedConfigurator.h"
#include "boot/SafeAreaAdjuster.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/services/ServiceHub.h"
#include "world/AutoHide.h"
#include "world/EventTriggererr.h"

void BuildNoInternetGuard() {
    auto* canvas = ui::Canvas("NoInternetCanvas", 900);  // over the game, under the fader
    auto* panel = ui::Panel(canvas->transform(), "NoInternetPanel", Color(0.05f, 0.06f, 0.1f, 0.94f));
    auto* safe = ui::Node(panel->transform(), "SafeArea", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}});
    safe->AddComponent<SafeAreaAdjuster>();
    ui::Label(safe->transform(), "Title", "NO INTERNET CONNECTION", {{0.5f, 0.58f}, {0, 0}, {1600, 140}}, 80,
              TextAnchor::MiddleCenter, palette::Sun);
    ui::Label(safe->transform(), "Text", "Check your connection. The game goes on as soon as it is back.",
              {{0.5f, 0.45f}, {0, 0}, {1500, 100}}, 40);
    // The panel starts hidden, while its guard goes on the canvas, which is left active and gets a
    // reference to the panel.
    panel->SetActive(false);
    auto* guard = canvas->AddComponent<NoInternetCondition>();
    guard->noInternetPanel = Ref<GameObject>(panel);
    guard->probeUrl = ServiceHub::Config().connectivity.probeUrl;
}

// Hands back the configurator with its decor lists filled, so the caller can still reach it after
// the setup.
RamBasedConfigurator* BuildGameplayGuards(const std::vector<GameObject*>& decor, Light* sun) {
    auto* go = GameObject::Create("DeviceGuards");
    go->AddComponent<PlaytimeTracker>();
    // The extension reads the tier in its Start, after the configurator has sorted the device.
    auto* shadows = go->AddComponent<RamExtension>();
    Ref<Light> light(sun);
    shadows->onLowRam.AddListener([light] {
        if (light) light->shadows = false;
    });
    auto* tiers = go->AddComponent<RamBasedConfigurator>();
    for (size_t i = 0; i < decor.size(); ++i) {
        tiers->lowRamDisable.push_back(Ref<GameObject>(decor[i]));
        // The middle tier lists only odd positions: with five decor objects, the low tier lists
        // all five and the middle tier just 1 and 3, so the order of decor decides what stays.
        if (i % 2) tiers->midRamDisable.push_back(Ref<GameObject>(decor[i]));
    }
    go->AddComponent<InAppUpdate>();  // a store build's update check; nothing to check here
    return tiers;
}

void BuildOpenWorldHint() {
    auto* canvas = ui::Canvas("HintCanvas", 8);
    auto* hint = ui::Node(canvas->transform(), "OpenWorldHint", {{0.5f, 0.3f}, {0, 0}, {1300, 100}});
    hint->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    // Keeps the backdrop from catching pointer input meant for whatever lies beneath it.
    hint->GetComponent<Image>()->raycastTarget = false;
    ui::Label(hint->transform(), "Text", "Walk up to a car, the bike or the tank to get in",
              {{0.5f, 0.5f}, {0, 0}, {1260, 90}}, 44);
    hint->AddComponent<AutoHide>()->delayAmount = 5;
    // Hidden until the delayed call below activates it. That call belongs to the canvas, so it
    // does not depend on the hint being active.
    hint->SetActive(false);
    auto* delayed = canvas->AddComponent<CallAfterDelay>();
    delayed->delay = 2;
    Ref<GameObject> shown(hint);
    delayed->callMethodAfterDelay.AddListener([shown] {
        if (shown) shown->SetActive(true);
    });
    // Starts the countdown as soon as the scene is up.
    Ref<CallAfterDelay> call(delayed);
    canvas->AddComponent<EventTriggererr>()->onEnableEvent.AddListener([call] {
        if (call) call->CallMethod();
    });
}
