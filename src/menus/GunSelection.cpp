/*
 * Feeds the gun list into the shop flow of ItemSelection: the constructor picks the style
 * switches, At describes a gun, and Confirm stores the choice and opens the next panel.
 */
#include "menus/GunSelection.h"

#include "menus/UIManager.h"
#include "platform/core/FieldTable.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

GunSelection::GunSelection()
    : ItemSelection({.unlockKeyPrefix = "Gun",
                     .pricePrefix = "Buy : ",
                     .lockedShowsComingSoon = true,
                     .particleAfterChange = true,
                     .adBeforeClick = true}) {}

void GunSelection::Awake() {
    // The first shop to wake keeps the slot; a later one does not replace it.
    if (!Instance) Instance = Ref<GunSelection>(this);
}

ItemSelection::Facts GunSelection::At(int index) const {
    // The Facts are a copy, so lock changes go through SetUnlocked; at() throws on a bad index.
    const GunInfo& g = guns.at(static_cast<size_t>(index));
    return {g.gunPrefab.Get(), g.price, g.unlocked, g.isFirstGun, {g.accuracy, g.firerate, g.damage, g.range}};
}

void GunSelection::Confirm() {
    PlayerPrefs::SetInt(PrefKeys::SelectedGun, selectedGunIndex);
    if (UIManager::instance) UIManager::instance->CarSelectionPanel();
}

void GunSelection::ListFields(FieldTable& t) {
    ItemSelection::ListFields(t);
    t.Copied(guns);
    t.Copied(GunsMainObject);
    t.Copied(gunParticle);
    t.Copied(selectedGunIndex);
    t.Copied(currentGun);
    t.Copied(totalGunsUnlockedWithCoins);
}
