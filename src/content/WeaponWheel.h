#pragma once
// The weapon wheel: every walking character carries the shop's guns (in the hand, holstered on
// the body) and the walking HUD has a WEAPONS button that opens the wheel of cards.
#include <vector>

#include "menus/MenuCatalog.h"

class GameManager;
class Transform;
struct CharacterRig;

// After ArmWithShopGuns: the character's WeaponWheelSettings over its shop guns, with holsters.
void ArmWithWeaponWheel(const CharacterRig& rig, const std::vector<MenuCatalog::Gun>& guns);

// The WEAPONS button and the wheel panel on the walking canvas; a gun the player has not
// unlocked in the shop is offered for a rewarded advert.
void BuildWeaponWheelHud(GameManager* gm, Transform* walkingCanvas, const std::vector<MenuCatalog::Gun>& guns);
