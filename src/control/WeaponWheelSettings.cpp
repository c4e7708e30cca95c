/*
 * Swaps a character's weapons between hand and holster and keeps the on-screen wheel in step. A
 * pick empties the hand and starts the draw animation; a coroutine then shows the model and equips
 * the pickup, unless going unarmed has raised the generation in between. Disabling stores the
 * drawn index in carried_, and enabling draws it again without the delay, so a weapon survives the
 * character being hidden.
 */
#include "control/WeaponWheelSettings.h"

#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/character/CollectAndEquip.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void WeaponWheelSettings::OnEnable() {
    // carried_ starts as startWeapon, which has not been checked against the list: with three
    // weapons, index 3 falls back to 0, while index 0 with an empty list becomes -1 and Draw is
    // not called.
    if (carried_ >= static_cast<int>(weaponsCollectAble.size())) {
        Debug::LogWarning("Weapon wheel: no weapon " + std::to_string(carried_) + " to carry, the first one is drawn");
        carried_ = weaponsCollectAble.empty() ? -1 : 0;
    }
    if (carried_ >= 0) Draw(carried_);
    if (!GameManager::Instance) return;
    GameManager::Instance->currentPlayerWeaponWheel = Ref<WeaponWheelSettings>(this);
    ShowCard();
}

// The wheel's highlight follows the character whose wheel it is.
void WeaponWheelSettings::ShowCard() const {
    // Card 0 is the unarmed one, so weapon n sits on card n + 1 and a drawn_ of -1 gives card 0.
    if (GameManager* gm = GameManager::Instance.Get(); gm && gm->currentPlayerWeaponWheel.Get() == this)
        gm->WeaponWheelGUIUpdate(drawn_ + 1);
}

void WeaponWheelSettings::OnDisable() {
    // A character change enables the new character first: only let go of the wheel if it is still ours.
    if (GameManager::Instance && GameManager::Instance->currentPlayerWeaponWheel.Get() == this)
        GameManager::Instance->currentPlayerWeaponWheel = {};
    // Saved before UnArmed, which resets drawn_ to -1; the other order would lose the weapon.
    carried_ = drawn_;
    UnArmed();
}

void WeaponWheelSettings::OnCollectWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(weaponsCollectAble.size())) {
        Debug::LogWarning("Weapon wheel: no weapon " + std::to_string(index) + " on " + gameObject()->name);
        return;
    }
    HideAllWeapons();
    PlayWeaponAnim();
    // A hidden object skips the draw. The current generation goes along so that DrawAfterDelay can
    // tell whether UnArmed ran meanwhile.
    if (gameObject()->activeInHierarchy()) StartCoroutine(DrawAfterDelay(index, generation_));
}

Routine WeaponWheelSettings::DrawAfterDelay(int index, int generation) {
    co_await WaitForSeconds{kDrawSeconds};
    if (generation == generation_) Draw(index);
}

void WeaponWheelSettings::Draw(int index) {
    const Weapons& chosen = weaponsCollectAble[static_cast<size_t>(index)];
    Show(chosen.weaponObj, true);
    // Holster copies are shown for all but the chosen weapon, so picking index 1 of three leaves 0
    // and 2 on the body.
    for (size_t j = 0; j < weaponsCollectAble.size(); ++j) {
        const Weapons& w = weaponsCollectAble[j];
        if (!w.holsterObj) continue;
        Show(w.holsterObj, static_cast<int>(j) != index);
    }
    if (CollectAndEquip* hands = collectShooterMeleeControl.Get(); hands && chosen.equipCollectable)
        hands->EquipByHand(*chosen.equipCollectable);
    drawn_ = index;
}

void WeaponWheelSettings::UnArmed() {
    ++generation_;
    HideAllWeapons();
    for (const Weapons& w : weaponsCollectAble) Show(w.holsterObj, true);
    // Empty hands do not shoot: the gun goes away, the weapons stay owned.
    if (collectShooterMeleeControl) collectShooterMeleeControl->Unarm();
    drawn_ = -1;
}

void WeaponWheelSettings::HideAllWeapons() {
    for (const Weapons& w : weaponsCollectAble) Show(w.weaponObj, false);
}

void WeaponWheelSettings::PlayWeaponAnim() {
    if (animator) animator->CrossFadeInFixedTime("GetWeapon", 0.25f, 0);
}

void WeaponWheelSettings::RemoveWeapons() {
    if (collectShooterMeleeControl) collectShooterMeleeControl->RemoveWeapons();
}

void WeaponWheelSettings::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("drawn", [this] { return drawn_ >= 0 ? weaponsCollectAble[static_cast<size_t>(drawn_)].weaponName : ""; });
    t.Show("weapons", [this] { return static_cast<int>(weaponsCollectAble.size()); });
    t.Copied(weaponsCollectAble);
    t.Copied(collectShooterMeleeControl);
    t.Copied(animator);
    t.Copied(startWeapon);
}
