/*
 * Builds the gun, vehicle and character shops from the catalogue. Each builder follows the same
 * path: create the panel and its shop component, make a model of every entry under a holder on the
 * turntable, add the entries to the shop, then pass a look to the shared layout. Models, shop
 * entries and display names all follow catalogue order, so one index means the same item in each.
 * The shops differ in their stats, their Back target, and which models start visible.
 */
#include <string>

#include "content/VehicleTemplates.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/ShopPanel.h"
#include "content/menu/Showroom.h"
#include "content/menu/ShowroomModels.h"
#include "menus/CarSelection.h"
#include "menus/CharacterSelection.h"
#include "menus/GunSelection.h"
#include "menus/MenuCatalog.h"
#include "menus/UIManager.h"

using namespace menuui;

namespace {
// The display names of a catalogue list, in its order.
const std::string& DisplayName(const MenuCatalog::Character& c) { return c.info.characterName; }
const std::string& DisplayName(const MenuCatalog::Car& c) { return c.info.carName; }
const std::string& DisplayName(const MenuCatalog::Gun& g) { return g.info.gunName; }
// Works for all three lists because the overloads of DisplayName pick the right field from the
// entry's type. An empty list gives an empty result.
template <class Entries>
std::vector<std::string> NamesOf(const Entries& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(DisplayName(e));
    return names;
}
}  // namespace

// The shops show their item to the right of the stats and above the name; a standing
// character is tall, so it keeps to the middle of the screen's height.

GameObject* BuildGunShop(Transform* root, const MenuCatalog& catalog, const ShowroomStand& stand,
                         CameraOrbitControl* orbit) {
    auto* panel = Screen(root, "GunSelectionPanel", "GUNS", kClear);
    auto* shop = panel->AddComponent<GunSelection>();
    auto* items = GameObject::Create("GunsMainObject", stand.turntable);
    for (size_t i = 0; i < catalog.guns.size(); ++i) {
        // A copy, so attaching the scene model leaves the catalogue entry as it was.
        GunInfo info = catalog.guns[i].info;
        info.gunPrefab = Ref<GameObject>(GunModel(items->transform(), catalog.guns[i], "Gun" + std::to_string(i)));
        // Has to happen before the move below, which hands the entry and its model reference over
        // to the shop.
        info.gunPrefab->SetActive(false);
        shop->guns.push_back(std::move(info));
    }
    items->SetActive(false);  // shown with its panel
    shop->GunsMainObject = Ref<GameObject>(items);
    shop->gunParticle = Ref<ParticleSystem>(stand.particles);
    // Only this shop sets turnedByHand, so a drag turns the holder with the guns and not the
    // camera. Its initialisers must keep the order in which ShopLook declares its fields.
    BuildShopPanel(panel, *shop,
                   {.itemNames = NamesOf(catalog.guns),
                    .stats = {"ACCURACY", "FIRE RATE", "DAMAGE", "RANGE"},
                    .statSliders = true,
                    .comingSoon = true,
                    .back = Call(&UIManager::MainMenuPanel),
                    .framing = {0.26f, 0.12f},
                    .turnedByHand = items},
                   orbit);
    return panel;
}

GameObject* BuildCarShop(Transform* root, const MenuCatalog& catalog, const ShowroomStand& stand,
                         CameraOrbitControl* orbit) {
    auto* panel = Screen(root, "CarSelectionPanel", "VEHICLES", kClear);
    auto* shop = panel->AddComponent<CarSelection>();
    auto* items = GameObject::Create("CarsMainObject", stand.turntable);
    // Scaling the holder applies to every vehicle placed under it, so the models need no scale of
    // their own here.
    items->transform()->SetLocalScale(Vector3::one() * kShowroomCarScale);
    for (size_t i = 0; i < catalog.cars.size(); ++i) {
        CarInfo info = catalog.cars[i].info;
        // Works on the copied info and runs before the entry is stored, so the shop receives
        // whatever it changes.
        ShowTuningInBars(info);
        info.carPrefab = Ref<GameObject>(VehicleModel(items->transform(), catalog.cars[i], "Vehicle" + std::to_string(i)));
        // The first vehicle stands in the showroom until the shop is first opened.
        info.carPrefab->SetActive(i == 0);
        shop->cars.push_back(std::move(info));
    }
    // Unlike the other two builders, this one leaves the holder active; hiding it would hide the
    // first vehicle too.
    shop->CarsMainObject = Ref<GameObject>(items);
    shop->carBelowParticles = Ref<ParticleSystem>(stand.particles);
    // Fields left out keep their defaults: filling bars instead of sliders, no coming soon notice,
    // and no object to turn, so the drag region drives the camera.
    BuildShopPanel(panel, *shop,
                   {.itemNames = NamesOf(catalog.cars),
                    .stats = {"SPEED", "BRAKE", "POWER", "ENGINE"},
                    .back = Call(&UIManager::OnClickCarSelectionBack),
                    .framing = {0.26f, 0.12f}},
                   orbit);
    return panel;
}

GameObject* BuildCharacterShop(Transform* root, const MenuCatalog& catalog, const ShowroomStand& stand,
                               CameraOrbitControl* orbit) {
    auto* panel = Screen(root, "CharacterSelectionPanel", "CHARACTERS", kClear);
    auto* shop = panel->AddComponent<CharacterSelection>();
    auto* items = GameObject::Create("CharactersMainObject", stand.turntable);
    for (size_t i = 0; i < catalog.characters.size(); ++i) {
        CharacterInfo info = catalog.characters[i].info;
        info.characterPrefab = Ref<GameObject>(
            CharacterModel(items->transform(), "Character" + std::to_string(i + 1), catalog.characters[i].colour));
        // Every character starts hidden, and so does the holder below; both must be active before
        // a model can be seen.
        info.characterPrefab->SetActive(false);
        shop->characters.push_back(std::move(info));
    }
    items->SetActive(false);  // shown with its panel
    shop->CharactersMainObject = Ref<GameObject>(items);
    shop->charParticle = Ref<ParticleSystem>(stand.particles);
    // Back leads to the vehicle shop here, not to the main menu.
    BuildShopPanel(panel, *shop,
                   {.itemNames = NamesOf(catalog.characters),
                    .stats = {"SPEED", "POWER", "HEALTH", "STRENGTH"},
                    .back = Call(&UIManager::CarSelectionPanel),
                    .framing = {0.3f, 0}},
                   orbit);
    return panel;
}
