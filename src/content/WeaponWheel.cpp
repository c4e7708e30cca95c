/*
 * Gives a character the guns it can switch between and builds the on-screen wheel that picks one.
 * Arming pairs each gun model in the hand with a holstered copy where one fits and a hidden pickup
 * carrying its play figures, then chooses the starting weapon from the saved selection. The HUD
 * part builds the scope overlay and a ring of cards whose presses go to the GameManager. Both
 * parts take the same gun list, and its order gives the guns their numbers.
 */
#include "content/WeaponWheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/CharacterGuns.h"
#include "content/Characters.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "control/SetWeaponForScopping.h"
#include "control/WeaponWheelSettings.h"
#include "gameplay/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/character/AimCanvas.h"
#include "platform/character/CollectAndEquip.h"
#include "platform/character/HitScanGun.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "progress/PrefKeys.h"

namespace {
// Guns longer than this are carried in the hand only: there is no holster for them.
constexpr float kLongestHolstered = 1.25f;

// A holstered copy: short guns on the right hip, long ones across the back.
GameObject* Holster(Animator* animator, Transform* fallback, const MenuCatalog::Gun& gun, const std::string& name) {
    // Null means the gun has no holster, and callers must allow for it. A gun of exactly 1.25
    // still gets one, and one of exactly 0.6 goes on the hip.
    if (gun.length > kLongestHolstered) return nullptr;
    const bool onBack = gun.length > 0.6f;
    // Without an animator or the wanted bone, the copy hangs on the fallback transform. It is
    // still made, but then doesn't follow the chest or hips.
    Transform* bone = animator ? animator->GetBoneTransform(onBack ? HumanBodyBones::Chest : HumanBodyBones::Hips)
                               : nullptr;
    auto* holster = CreatePrimitive(PrimitiveType::Box, name, Material::Create(gun.colour * 0.8f),
                                    bone ? bone : fallback);
    const float length = gun.length * 0.45f;
    holster->transform()->SetLocalScale(Vector3(0.05f, 0.07f, length));
    if (onBack) {
        holster->transform()->SetLocalPosition(Vector3(0, 0.05f, -0.16f));
        // The box is longest along z, so the 90 degree turn lays it across the back. The hip copy
        // is pitched 80 degrees instead and hangs almost upright.
        holster->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 35));
    } else {
        holster->transform()->SetLocalPosition(Vector3(0.2f, -0.05f, 0));
        holster->transform()->SetLocalRotation(Quaternion::Euler(80, 0, 0));
    }
    return holster;
}

// Guns this accurate carry a scope.
constexpr int kScopedAccuracy = 80;

// The scope's camera on the gun: a narrow view, drawn over the player's while scoped in.
void AddScope(GameObject* model) {
    auto* lens = GameObject::Create("ScopeCamera", model->transform())->AddComponent<Camera>();
    lens->fieldOfView = 18;
    lens->depth = 2;
    lens->farClipPlane = 600;
    // Off until the player scopes in. With its higher depth an enabled lens would draw over the
    // normal view.
    lens->SetEnabled(false);
    model->AddComponent<SetWeaponForScopping>()->scopeCamera = Ref<Camera>(lens);
}

// True only for a priced gun that isn't unlocked yet. The first gun is never offered this way, and
// testing i first also keeps a negative index away from the list.
bool OfferedForAdvert(const std::vector<MenuCatalog::Gun>& guns, int i) {
    return i > 0 && guns[static_cast<size_t>(i)].info.price > 0 && PlayerPrefs::GetInt(PrefKeys::GunUnlocked(i)) != 1;
}
}  // namespace

// Does nothing without a gun in the rig or with an empty list. The gun's transform acts as the
// hand, and the models must already hang under it as \"Gun1\", \"Gun2\" and so on.
void ArmWithWeaponWheel(const CharacterRig& rig, const std::vector<MenuCatalog::Gun>& guns) {
    if (!rig.gun || guns.empty()) return;
    Transform* hand = rig.gun->transform();
    auto* animator = rig.model->GetComponentInChildren<Animator>();
    auto* wheel = rig.model->AddComponent<WeaponWheelSettings>();
    wheel->collectShooterMeleeControl = Ref<CollectAndEquip>(rig.model->GetComponent<CollectAndEquip>());
    wheel->animator = Ref<Animator>(animator);
    auto* pickups = GameObject::Create("WheelPickups", rig.model->transform());
    pickups->SetActive(false);  // never lying in the world: the wheel hands them over
    for (size_t i = 0; i < guns.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        Transform* model = hand->Find("Gun" + number);
        if (!model) continue;
        // An accuracy of exactly 80 already earns a scope.
        if (guns[i].info.accuracy >= kScopedAccuracy) AddScope(model->gameObject());
        Weapons w;
        w.weaponName = guns[i].info.gunName;
        w.weaponObj = Ref<GameObject>(model->gameObject());
        // The copy starts hidden. A gun too long for a holster leaves holsterObj empty.
        if (GameObject* h = Holster(animator, rig.model->transform(), guns[i], "Holster" + number)) {
            h->SetActive(false);
            w.holsterObj = Ref<GameObject>(h);
        }
        // The pickup carries the damage, rate and range worked out from the catalogue and points
        // at the model already in the hand, so equipping needs no new object. Touch collecting is
        // off because the wheel alone hands it over.
        auto* pickup = GameObject::Create("Gun" + number, pickups->transform())->AddComponent<WeaponCollectable>();
        const GunPlayStats play = PlayStatsOf(guns[i].info);
        pickup->weaponName = w.weaponName;
        pickup->damage = play.damage;
        pickup->fireRate = play.fireRate;
        pickup->range = play.range;
        pickup->weaponModel = w.weaponObj;
        pickup->collectOnTouch = false;
        pickup->hideOnCollect = false;
        w.equipCollectable = Ref<WeaponCollectable>(pickup);
        wheel->weaponsCollectAble.push_back(w);
    }
    const int selected = PlayerPrefs::GetInt(PrefKeys::SelectedGun);
    // A saved number outside the list, for example 7 with five weapons, falls back to the first
    // weapon.
    wheel->startWeapon = selected >= 0 && selected < static_cast<int>(wheel->weaponsCollectAble.size()) ? selected : 0;
}

namespace {
// The scope: dark edges round a clear middle, and the button that shows with a scoped gun in hand.
void Scope(Transform* walkingCanvas) {
    auto* aim = walkingCanvas->gameObject()->AddComponent<AimCanvas>();
    auto* overlay = ui::Node(walkingCanvas, "ScopeOverlay", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}});
    const Color dark(0, 0, 0, 0.92f);
    // The four edges leave a clear square of 600: 660 + 600 + 660 fills the width of 1920 and 240
    // + 600 + 240 the height of 1080. The cross hairs are 600 long to span that square, so resize
    // them together.
    for (const ui::Place& edge : {ui::Place{{0, 0.5f}, {330, 0}, {660, 1080}}, ui::Place{{1, 0.5f}, {-330, 0}, {660, 1080}},
                                  ui::Place{{0.5f, 1}, {0, -120}, {600, 240}}, ui::Place{{0.5f, 0}, {0, 120}, {600, 240}}})
        ui::Box(overlay->transform(), "Edge", edge, dark)->raycastTarget = false;
    ui::Box(overlay->transform(), "Across", {{0.5f, 0.5f}, {0, 0}, {600, 3}}, dark)->raycastTarget = false;
    ui::Box(overlay->transform(), "Down", {{0.5f, 0.5f}, {0, 0}, {3, 600}}, dark)->raycastTarget = false;
    aim->scopeOverlay = Ref<GameObject>(overlay);
    Ref<AimCanvas> a(aim);
    auto* scope = ui::TextButton(walkingCanvas, "ScopeButton", "SCOPE", {{1, 0}, {-420, 580}, {240, 100}},
                                 palette::Shadow, [a] {
                                     if (a) a->ToggleScope();
                                 });
    // Hidden from the start; AimCanvas holds the reference through which it can be shown.
    scope->gameObject()->SetActive(false);
    aim->scopeButton = Ref<GameObject>(scope->gameObject());
}

// Card k of the wheel: card 0 empties the hands, card i + 1 is gun i; they sit round a ring,
// unarmed at the top.
void WeaponCard(GameManager* gm, Transform* panel, const std::vector<MenuCatalog::Gun>& guns, int k) {
    Ref<GameManager> m(gm);
    const int cards = static_cast<int>(guns.size()) + 1;
    const float radius = 330;
    // Sine for x and cosine for y start the ring at the top and run clockwise. With seven guns
    // there are eight cards: card 0 is at (0, 330) and card 2, a quarter turn on, at (330, 0).
    const float a = Mathf::PI * 2 * static_cast<float>(k) / static_cast<float>(cards);
    const ui::Place place{{0.5f, 0.5f}, {radius * std::sin(a), radius * std::cos(a)}, {300, 170}};
    const int weapon = k - 1;
    // Worked out once, so the badge and the press handler agree on whether this card goes through
    // an advert.
    const bool byAdvert = weapon >= 0 && OfferedForAdvert(guns, weapon);
    const std::string label = weapon < 0 ? "UNARMED" : guns[static_cast<size_t>(weapon)].info.gunName;
    auto* button = ui::TextButton(panel, "WeaponCard" + std::to_string(k), label, place, palette::Panel,
                                  [m, weapon, byAdvert] {
                                      if (!m) return;
                                      if (weapon < 0) m->UnArmed();
                                      else if (byAdvert) m->ShowAdAndSelectWeapon(weapon);
                                      else m->SelectWeapon(weapon);
                                      // The wheel closes on a pick, as a player expects.
                                      if (m->weaponWheelPanel) m->weaponWheelPanel->SetActive(false);
                                  });
    Transform* card = button->transform();
    // Both highlights cover the whole card, and only one should be visible at a time. Cards start
    // unselected, so the yellow one is switched off below.
    auto* selected = ui::Box(card, "Selected", {{0.5f, 0.5f}, {0, 0}, {300, 170}}, Color(1, 0.8f, 0.2f, 0.55f));
    selected->raycastTarget = false;
    auto* unselected = ui::Box(card, "UnSelected", {{0.5f, 0.5f}, {0, 0}, {300, 170}}, Color(0, 0, 0, 0.25f));
    unselected->raycastTarget = false;
    // The label stays readable over either highlight.
    if (Transform* text = card->Find("Text")) text->SetAsLastSibling();
    if (byAdvert)
        ui::Label(card, "AdBadge", "AD", {{1, 1}, {-40, -28}, {70, 44}}, 30, TextAnchor::MiddleCenter, palette::Sun)
            ->raycastTarget = false;
    selected->gameObject()->SetActive(false);
    // Cards are appended in building order, so entry 0 is the unarmed card and entry i + 1 is gun
    // i. Building the wheel twice for one manager would append a second set.
    gm->wheelButtons.push_back({Ref<GameObject>(selected->gameObject()), Ref<GameObject>(unselected->gameObject())});
}
}  // namespace

void BuildWeaponWheelHud(GameManager* gm, Transform* walkingCanvas, const std::vector<MenuCatalog::Gun>& guns) {
    Ref<GameManager> m(gm);
    ui::TextButton(walkingCanvas, "WeaponWheelButton", "WEAPONS", {{1, 0}, {-420, 460}, {240, 100}}, palette::Shadow,
                   [m] {
                       if (m) m->ToggleWeaponWheelBehaviour();
                   });
    Scope(walkingCanvas);
    auto* panel = ui::Panel(walkingCanvas, "WeaponWheelPanel", Color(0, 0, 0, 0.35f));
    ui::Label(panel->transform(), "Title", "WEAPONS", {{0.5f, 0.5f}, {0, 0}, {400, 80}}, 44, TextAnchor::MiddleCenter,
              palette::Sun);
    // Runs once more than there are guns to make room for the unarmed card. An empty list still
    // gives a wheel with that one card. The manager must exist here, since each card writes to it
    // directly.
    for (int k = 0; k < static_cast<int>(guns.size()) + 1; ++k) WeaponCard(gm, panel->transform(), guns, k);
    panel->SetActive(false);
    // Set after the cards are built. That is early enough, because their handlers read it only
    // when pressed, to close the wheel.
    gm->weaponWheelPanel = Ref<GameObject>(panel);
}
