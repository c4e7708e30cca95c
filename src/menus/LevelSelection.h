#pragma once
// The level page: which levels may be played, their lock looks, and the choice
// stored under "SelectedLevel".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class LevelSelection : public Behaviour {
    TT_COMPONENT(LevelSelection)
    void ListFields(FieldTable& t) override;
    // Index = level number. Each has a Button; child 0 is the open look, child 1 the lock look.
    std::vector<Ref<GameObject>> levelButtons;
    std::vector<Ref<GameObject>> levelSelected;
    int selectedLevel = 0;
    int highestUnlockedLevel = 0;
    Ref<GameObject> nextBtn;

    void Start() override;

    void SelectLevel(int levelNumber);
    bool IsLevelUnlocked(int levelNumber) const;
    void UpdateLevelButtons();
    void SelectUnlockedLevel(int levelNumber);
    void ShowAdToUnlockLevel(int levelNumber);
    void OnAdWatched(int unlockedLevel);
    void UnlockLevel(int levelNumber);
};
