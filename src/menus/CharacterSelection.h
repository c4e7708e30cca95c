/*
 * A thin layer over ItemSelection: the named methods forward to the base class, and the overrides
 * give it access to this shop's own list, selection and preview. The character data stays here, so
 * the base works through Count, At, Selected and Current.
 */
#pragma once
// The character shop: browse, buy and choose the character to play.
#include <vector>

#include "menus/ItemSelection.h"
#include "progress/EntryRecords.h"

class CharacterSelection : public ItemSelection {
    TT_COMPONENT(CharacterSelection)
    void ListFields(FieldTable& t) override;
    static inline Ref<CharacterSelection> Instance;
    std::vector<CharacterInfo> characters;
    // Handed to the base class as the preview stand, unlike the car shop, which gives none.
    Ref<GameObject> CharactersMainObject;
    Ref<ParticleSystem> charParticle;
    int selectedCharacterIndex = 0;
    Ref<GameObject> currentCharacter;
    int totalCharactersUnlockedWithCoins = 0;

    CharacterSelection();
    void Awake() override;

    void SelectNextCharacter() { SelectNext(); }
    void SelectPreviousCharacter() { SelectPrevious(); }
    void SelectCharacter(int index) { Select(index); }
    void UnlockCharacter() { Unlock(); }
    void UnlockCharacterWithAd() { UnlockWithAd(); }
    void UseTheCharacter() { Use(); }
    void LoadUnlockedCharacter() { LoadUnlocked(); }
    void SaveUnlockedCharacter() { SaveUnlocked(); }
    void UnlockAllCharacter() { UnlockAll(); }

    int Count() const override { return static_cast<int>(characters.size()); }
    Facts At(int index) const override;
    // Returns a reference so that the base class can change the selection held here; the const
    // overload only reads it.
    int& Selected() override { return selectedCharacterIndex; }
    int Selected() const override { return selectedCharacterIndex; }
    Ref<GameObject>& Current() override { return currentCharacter; }
    ParticleSystem* Particle() const override { return charParticle.Get(); }
    GameObject* PreviewStand() const override { return CharactersMainObject.Get(); }

protected:
    // Unchecked access: index must be from 0 to Count() - 1.
    void SetUnlocked(int index, bool unlocked) override { characters[static_cast<size_t>(index)].unlocked = unlocked; }
    // front() needs a list that is not empty.
    void MarkFirst() override { characters.front().isFirstCharacter = true; }
    void Confirm() override;
};
