/*
 * Adapts the list of characters to the shared ItemSelection shop. The constructor passes the
 * settings that set this shop apart, At turns a character into the common facts, and Confirm
 * stores the choice and moves on to the loading panel.
 */
#include "menus/CharacterSelection.h"

#include "menus/UIManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

CharacterSelection::CharacterSelection()
    : ItemSelection({.unlockKeyPrefix = "Character",
                     .purchaseCounterKey = PrefKeys::TotalPurchasedCharacterWithCoins,
                     .logStart = true}) {}

void CharacterSelection::Awake() {
    if (!Instance) Instance = Ref<CharacterSelection>(this);
}

ItemSelection::Facts CharacterSelection::At(int index) const {
    const CharacterInfo& c = characters.at(static_cast<size_t>(index));
    // The last four values go by position: speed, power, health, strength. The car shop fills the
    // same places with other qualities.
    return {c.characterPrefab.Get(), c.price, c.unlocked, c.isFirstCharacter, {c.speed, c.power, c.health, c.strength}};
}

void CharacterSelection::Confirm() {
    // The stored number is the place in this list, so reordering the characters changes what a
    // saved choice means. It is written before the loading panel opens.
    PlayerPrefs::SetInt(PrefKeys::SelectedCharacter, selectedCharacterIndex);
    Debug::Log("Selected Character: " + std::to_string(selectedCharacterIndex));
    if (UIManager::instance) UIManager::instance->LoadingPanel();
    Debug::Log("MainMenu Complete");
}

void CharacterSelection::ListFields(FieldTable& t) {
    ItemSelection::ListFields(t);
    t.Copied(characters);
    t.Copied(CharactersMainObject);
    t.Copied(charParticle);
    t.Copied(selectedCharacterIndex);
    t.Copied(currentCharacter);
    t.Copied(totalCharactersUnlockedWithCoins);
}
