/*
 * Checks that four shop stands, empty at first, each show one figure after a delay of 1.5 s,
 * leaving out the character being played.
 */
#include <gtest/gtest.h>

#include "gameplay/HumanSpawner.h"
#include "menus/CharacterStore.h"
#include "support/EngineFixture.h"

using CharacterStoreTest = EngineFixture;

TEST_F(CharacterStoreTest, StandsFillAfterAMomentWithTheCharactersNotBeingPlayed) {
    auto* spawner = GameObject::Create("HumanSpawner")->AddComponent<HumanSpawner>();
    spawner->isDebug = true;  // keep the number set here
    spawner->charactertoSpawn = 2;
    auto* shop = GameObject::Create("CharacterShop")->AddComponent<CharacterShop>();
    std::vector<CharacterStore*> stores;
    for (int s = 0; s < 4; ++s) {
        auto* store = GameObject::Create("Stand" + std::to_string(s))->AddComponent<CharacterStore>();
        for (int i = 0; i < CharacterShop::kCharacters; ++i)
            store->allCharacters.push_back(Ref<GameObject>(GameObject::Create("Figure" + std::to_string(i))));
        // -1 means not filled yet, which the check at 1.4 s relies on.
        store->characterToSpawn = -1;
        shop->characterStores.push_back(Ref<CharacterStore>(store));
        stores.push_back(store);
    }
    // The two waits end at 1.4 s and 1.6 s, on either side of the 1.5 s delay.
    Simulate(1.4f);
    EXPECT_EQ(stores[0]->characterToSpawn, -1) << "not before 1.5 s";
    Simulate(0.2f);
    // Character 2 is in play, so the stands take 0, 1, 3 and 4 in order.
    const int expected[] = {0, 1, 3, 4};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(stores[s]->characterToSpawn, expected[s]) << s;
        for (int i = 0; i < CharacterShop::kCharacters; ++i)
            EXPECT_EQ(stores[s]->allCharacters[i]->activeSelf(), i == expected[s]) << s << " figure " << i;
    }
}
