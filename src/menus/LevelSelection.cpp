/*
 * Decides which levels are open from two records: the highest unlocked number, with all levels up
 * to it open, and a flag per level for those opened singly. Start loads the number and paints the
 * buttons. SelectLevel selects an open level at once; for a locked one it asks for a rewarded
 * advert, and OnAdWatched then records the unlock, selects the level and repaints. Level numbers
 * double as indices into levelButtons and levelSelected, so they count from 0.
 */
#include "menus/LevelSelection.h"

#include <nlohmann/json.hpp>

#include "ads/AdsController.h"
#include "menus/SoundManager.h"
#include "menus/UIManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "progress/PrefKeys.h"

void LevelSelection::Start() {
    highestUnlockedLevel = PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel);
    UpdateLevelButtons();
}

void LevelSelection::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("highestUnlockedLevel", highestUnlockedLevel);
    t.Copied(levelButtons);
    t.Copied(levelSelected);
    t.Copied(selectedLevel);
    t.Copied(nextBtn);
}

bool LevelSelection::IsLevelUnlocked(int levelNumber) const {
    // With a highest of 3 and a flag on 6, levels 0 to 3 and 6 are open, while 4 and 5 stay
    // locked.
    return levelNumber <= highestUnlockedLevel || PlayerPrefs::GetInt(PrefKeys::LevelUnlocked(levelNumber)) == 1;
}

void LevelSelection::UpdateLevelButtons() {
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        GameObject* go = levelButtons[i].Get();
        if (!go) continue;
        const bool open = IsLevelUnlocked(static_cast<int>(i));
        if (auto* button = go->GetComponent<Button>()) button->interactable = open;
        Transform* t = go->transform();
        // Child 0 shows on an open level and child 1 on a locked one; the count checks allow
        // buttons that lack them.
        if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(open);
        if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(!open);
    }
}

void LevelSelection::SelectLevel(int levelNumber) {
    if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
    if (IsLevelUnlocked(levelNumber)) SelectUnlockedLevel(levelNumber);
    else ShowAdToUnlockLevel(levelNumber);
}

void LevelSelection::SelectUnlockedLevel(int levelNumber) {
    for (auto& h : levelSelected)
        if (h) h->SetActive(false);
    // A level without a highlight of its own is still stored as the selection below.
    if (levelNumber >= 0 && levelNumber < static_cast<int>(levelSelected.size()) &&
        levelSelected[static_cast<size_t>(levelNumber)])
        levelSelected[static_cast<size_t>(levelNumber)]->SetActive(true);
    PlayerPrefs::SetInt(PrefKeys::SelectedLevel, levelNumber);
    if (nextBtn) nextBtn->SetActive(true);
}

void LevelSelection::ShowAdToUnlockLevel(int levelNumber) {
    Debug::Log("Showing ad to unlock level " + std::to_string(levelNumber));
    // A level opened "by advert" needs the advert to be watched.
    if (!AdsController::Instance) {
        if (UIManager::instance) UIManager::instance->NoInternet();
        return;
    }
    // The reward can arrive after this screen is gone, so the callback tests the Ref before
    // unlocking.
    Ref<LevelSelection> self(this);
    AdsController::Instance->ShowRewardedAd_Menu(
        [self, levelNumber] {
            if (self) self->OnAdWatched(levelNumber);
        },
        [] {
            if (UIManager::instance) UIManager::instance->NoInternet();
        });
}

void LevelSelection::OnAdWatched(int unlockedLevel) {
    UnlockLevel(unlockedLevel);
    // Only the very next level raises the number. From 3, watching for level 4 makes it 4;
    // watching for level 6 sets just its flag, since a highest of 6 would open 4 and 5 too.
    if (unlockedLevel == highestUnlockedLevel + 1) {
        highestUnlockedLevel = unlockedLevel;
        PlayerPrefs::SetInt(PrefKeys::HighestUnlockedLevel, highestUnlockedLevel);
    }
    SelectUnlockedLevel(unlockedLevel);
    // Comes after both records are updated, as the buttons are painted from them.
    UpdateLevelButtons();
    Debug::Log("Unlocked level " + std::to_string(unlockedLevel));
}

void LevelSelection::UnlockLevel(int levelNumber) { PlayerPrefs::SetInt(PrefKeys::LevelUnlocked(levelNumber), 1); }
