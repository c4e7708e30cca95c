#pragma once
// Character stands in the city: each shows one of the characters the player is not playing,
// and a walker who steps onto it may swap to that character with the change button. A second
// change at the same stand swaps back.
#include <vector>

#include "menus/SelectedObject.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "shared/Interfaces.h"

class CharacterStore : public Behaviour, public ICharacter {
    TT_COMPONENT(CharacterStore)
    void ListFields(FieldTable& t) override;
    std::vector<Ref<GameObject>> allCharacters;  // display models, in character order
    Ref<GameObject> changeHumanBtn;
    Ref<SelectedObject> standMark;  // lit while the walker stands here
    int currentSelectedCharacter = 0;
    int characterToSpawn = 0;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Displays character `index` and offers it.
    void ShowCharacter(int index);
    void SpawnCharacterAtPlaceOfCurrentCharacter() override;
};

class CharacterShop : public Behaviour {
    TT_COMPONENT(CharacterShop)
    void ListFields(FieldTable& t) override;
    static constexpr int kCharacters = 5;
    static constexpr float kFillDelay = 1.5f;
    std::vector<Ref<CharacterStore>> characterStores;

    void Start() override;
    // Gives each stand, in order, one of the characters the player is not playing.
    void FillStores();
};
