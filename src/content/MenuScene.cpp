/*
 * Assembles the main menu in dependency order: the showroom, its camera, the canvas, the
 * controller, then the panels. Panels are stored by their MenuPanel value, so they can be built in
 * whatever order their needs dictate and still reach the controller in the enum's order. The
 * controller object is kept switched off throughout and is activated after its panel list and
 * references are filled in.
 */
#include "content/MenuScene.h"

#include <vector>

#include "cameras/CameraOrbitControl.h"
#include "content/AdsObjects.h"
#include "content/DeviceGuards.h"
#include "content/RemoteConfigObjects.h"
#include "content/UiKit.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuStepAdverts.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/Showroom.h"
#include "content/menu/SpinWheelPanel.h"
#include "content/menu/WeatherCards.h"
#include "menus/MenuCatalog.h"
#include "menus/Panels_Handler.h"
#include "menus/UIManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/SafeAreaFitter.h"

namespace {
// The canvas's safe area, which every panel hangs from.
Transform* MenuCanvas() {
    // The returned transform is the safe-area node and not the canvas, so panels parented to it
    // follow the fitted area.
    ui::EventSystemObject();
    GameObject::Create("Pane_Handle_Next_Pre")->AddComponent<Pane_Handle_Next_Pre>();
    auto* canvas = ui::Canvas("Canvas");
    auto* safe = ui::Node(canvas->transform(), "SafeArea", {});
    ui::Rect(safe)->FillParent();
    safe->AddComponent<SafeAreaFitter>();
    return safe->transform();
}

// The controller waits, inactive, until its panels exist.
UIManager* MenuController(const Showroom& showroom, CameraOrbitControl* orbit, const MenuCatalog& catalog) {
    auto* controller = GameObject::Create("UIManager");
    // Switched off before the component is added, so that UIManager does not start with empty
    // references; BuildMenuScene switches it on.
    controller->SetActive(false);
    auto* menu = controller->AddComponent<UIManager>();
    menuui::SetController(menu);
    menu->MainEnviroment = Ref<GameObject>(showroom.room);
    menu->orbitControl = Ref<CameraOrbitControl>(orbit);
    menu->playerCarTarget = Ref<Transform>(showroom.car.target);
    menu->playerCharacterTarget = Ref<Transform>(showroom.character.target);
    menu->playerGunTarget = Ref<Transform>(showroom.gun.target);
    // The camera is taken from the orbit control's own object, so the two must stay on the same
    // one.
    menu->virtualCameras.push_back(Ref<Camera>(orbit->GetComponent<Camera>()));
    menu->storeAddress = catalog.storeAddress;
    menu->packageIdentifier = catalog.packageIdentifier;
    menu->developerPageAddress = catalog.developerPageAddress;
    menu->privacyPolicyAddress = catalog.privacyPolicyAddress;
    return menu;
}
}  // namespace

void BuildMenuScene() {
    const MenuCatalog catalog = MenuCatalog::Load();
    InstallMenuPanelSwitches();
    AddSceneBanners(false);
    const Showroom showroom = BuildShowroom();
    CameraOrbitControl* orbit = BuildShowroomCamera(showroom);
    Transform* root = MenuCanvas();
    UIManager* menu = MenuController(showroom, orbit, catalog);

    // Every slot must be filled below: the closing loop uses each pointer without a null check, so
    // a new MenuPanel value needs a builder here.
    std::vector<GameObject*> panels(kMenuPanelCount, nullptr);
    // Returns the slot itself by reference, which is what lets a call stand on the left of an
    // assignment.
    auto at = [&](MenuPanel p) -> GameObject*& { return panels[static_cast<size_t>(p)]; };
    // The main menu comes before the profile page, whose name read-out lives on it.
    const MainPanel main = BuildMainPanel(root, *menu);
    at(MenuPanel::MainMenu) = main.panel;
    at(MenuPanel::Profile) = BuildProfilePanel(root, main);
    at(MenuPanel::DailyReward) = BuildDailyRewardPanel(root);
    at(MenuPanel::ModeSelection) = BuildModeSelectionPanel(root, *menu);
    at(MenuPanel::LevelSelection) = BuildLevelSelectionPanel(root);
    // Kept in a local as well, because the weather cards are added to this panel further down,
    // once the no-video notice exists.
    GameObject* weather = at(MenuPanel::WeatherSelection) = BuildWeatherPanel(root, *menu);
    at(MenuPanel::GunSelection) = BuildGunShop(root, catalog, showroom.gun, orbit);
    at(MenuPanel::CarSelection) = BuildCarShop(root, catalog, showroom.car, orbit);
    at(MenuPanel::CharacterSelection) = BuildCharacterShop(root, catalog, showroom.character, orbit);
    at(MenuPanel::Exit) = BuildExitPanel(root);
    at(MenuPanel::Settings) = BuildSettingsPanel(root, *menu);
    at(MenuPanel::Policy) = BuildPolicyPanel(root);
    GameObject* spin = at(MenuPanel::SpinWheel) = BuildSpinPanel(root);
    at(MenuPanel::LoadingLevelMode) = BuildLoadingPanel(root, "LevelModeLoadingPanel", "LEVEL MODE", "Gameplay", false);
    at(MenuPanel::LoadingOpenWorld) = BuildLoadingPanel(root, "OpenWorldLoadingPanel", "OPEN WORLD", "OpenWorld", true);

    // One notice is shared by the controller, the weather cards and the spin wheel, so it has to
    // be built before the latter two are filled.
    GameObject* noVideo = BuildNoVideoNotice(root);
    menu->adNotAvailable = Ref<GameObject>(noVideo);
    // The next button is read from the controller at this moment, so this call must stay after the
    // panel builders that were handed the menu.
    BuildWeatherCards(weather, showroom.room->transform(), menu->weatherSelectNextBtn.Get(), noVideo);
    BuildSpinWheelPanel(spin, noVideo);

    // Hides each panel and appends it in slot order, so an index into uiPanels equals the
    // MenuPanel value.
    for (auto* p : panels) {
        p->SetActive(false);
        menu->uiPanels.push_back(Ref<GameObject>(p));
    }
    AddMenuStepAdverts(root);
    menu->gameObject()->SetActive(true);
    BuildNoInternetGuard();
}
