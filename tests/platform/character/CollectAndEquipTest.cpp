/*
 * Walks a hero into a weapon pickup and follows the weapon from there: the pickup's stats reach
 * the gun, the model in the hand appears, and the listener hears the name. Unarming, equipping
 * again and removing weapons are then tried on that same hero, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/character/CollectAndEquip.h"
#include "platform/character/HitScanGun.h"

namespace {
using Pickup = CharacterFixture;

TEST_F(Pickup, WalkingIntoARiflePickupEquipsItAndTheGunTakesItsStats) {
    Ground();
    auto* hero = Character({0, 0, 0});
    auto* gun = hero->gameObject()->AddComponent<HitScanGun>();
    auto* taker = hero->gameObject()->AddComponent<CollectAndEquip>();
    taker->gun = Ref<HitScanGun>(gun);
    auto* rifleModel = GameObject::Create("RifleInHand", hero->transform());
    rifleModel->SetActive(false);

    auto* pickup = Box({0, 1, 4}, {1, 2, 1});
    // A trigger lets the hero walk into the box instead of being stopped by it.
    pickup->GetComponent<BoxCollider>()->isTrigger = true;
    auto* rifle = pickup->AddComponent<WeaponCollectable>();
    rifle->weaponName = "Rifle";
    rifle->damage = 40;
    rifle->fireRate = 9;
    rifle->weaponModel = Ref<GameObject>(rifleModel);
    std::string equipped;
    taker->onEquipped.AddListener([&](const std::string& n) { equipped = n; });

    Input::SetAxisOverride("Vertical", 1);
    Simulate(3);
    EXPECT_EQ(taker->current(), "Rifle");
    EXPECT_EQ(equipped, "Rifle");
    EXPECT_EQ(gun->damage, 40);
    EXPECT_FLOAT_EQ(gun->fireRate, 9);
    EXPECT_TRUE(rifleModel->activeSelf());
    EXPECT_FALSE(pickup->activeSelf());
    ASSERT_EQ(taker->weapons().size(), 1u);

    taker->Unarm();
    EXPECT_FALSE(rifleModel->activeSelf());
    EXPECT_FALSE(gun->enabled());
    // Unarming also tells the listener, with an empty name.
    EXPECT_EQ(equipped, "");
    EXPECT_TRUE(taker->Equip("Rifle"));
    EXPECT_TRUE(gun->enabled());
    EXPECT_FALSE(taker->Equip("Rocket"));
    taker->RemoveWeapons();
    // Rifle could be equipped a moment ago, so this refusal shows that the weapon is really gone.
    EXPECT_FALSE(taker->Equip("Rifle"));
}
}  // namespace
