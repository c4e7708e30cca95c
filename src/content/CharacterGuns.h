#pragma once
// The shop's guns in a walking character's hand; "SelectedGun" decides which one it fires.
#include <string>
#include <vector>

#include "menus/MenuCatalog.h"

struct CharacterRig;
class GameObject;
class Transform;

// A shop gun at hand size, barrel and grip, its grip on the origin: the gun in the character's
// hand and, scaled up, on the showroom's stand.
GameObject* BuildGunModel(Transform* parent, const MenuCatalog::Gun& gun, const std::string& name);

// One model per shop gun under the character's gun, each setting the gun's stats while shown,
// and the LoadSelectedGun that shows the chosen one. Without shop guns the plain pistol stays.
void ArmWithShopGuns(const CharacterRig& rig, const std::vector<MenuCatalog::Gun>& guns);

// A shop gun's 0..100 statistics as what the gun in play deals.
struct GunPlayStats {
    int damage;
    float fireRate, range, assistDegrees;
};
GunPlayStats PlayStatsOf(const GunInfo& gun);
