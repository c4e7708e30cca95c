#pragma once
// The shop's guns in a walking character's hand; "SelectedGun" decides which one it fires.
#include <vector>

#include "menus/MenuCatalog.h"

struct CharacterRig;

// One model per shop gun under the character's gun, each setting the gun's stats while shown,
// and the LoadSelectedGun that shows the chosen one. Without shop guns the plain pistol stays.
void ArmWithShopGuns(const CharacterRig& rig, const std::vector<MenuCatalog::Gun>& guns);

// A shop gun's 0..100 statistics as what the gun in play deals.
struct GunPlayStats {
    int damage;
    float fireRate, range, assistDegrees;
};
GunPlayStats PlayStatsOf(const GunInfo& gun);
