/*
 * Checks which levels the selection page opens and what it stores. Two kinds of key decide it: the
 * highest unlocked level, which opens everything up to itself, and one key per level, which opens
 * that level alone. Each test sets or earns progress, then compares the buttons with the keys.
 * OnAdWatched is called directly to stand for an advert that was watched to the end.
 */
#include <gtest/gtest.h>

#include "menus/LevelSelection.h"
#include "platform/ui/Button.h"
#include "progress/PrefKeys.h"
#include "menus/MenuTestSupport.h"

namespace {
class LevelSelectionTest : public MenuFixture {
protected:
    LevelSelection* MakePage() {
        auto* page = GameObject::Create("LevelPage")->AddComponent<LevelSelection>();
        for (int i = 0; i < 5; ++i) {
            auto* b = GameObject::Create("Level" + std::to_string(i));
            b->AddComponent<Button>();
            // The order matters: Shown reads the open look as child 0 and the lock look as child
            // 1.
            GameObject::Create("Open", b->transform());
            GameObject::Create("Lock", b->transform());
            page->levelButtons.push_back(Ref<GameObject>(b));
            page->levelSelected.push_back(Ref<GameObject>(Hidden("Selected")));
        }
        page->nextBtn = Ref<GameObject>(Hidden("Next"));
        Step();
        return page;
    }
    // Open levels as seen on the buttons: interactable, open look shown, lock look hidden.
    static std::vector<bool> Shown(const LevelSelection& page) {
        // Besides returning the list, this checks on each button that exactly one of the two looks
        // is visible and that it matches the interactable flag.
        std::vector<bool> open;
        for (auto& b : page.levelButtons) {
            const bool interactable = b->GetComponent<Button>()->interactable;
            EXPECT_EQ(b->transform()->GetChild(0)->gameObject()->activeSelf(), interactable);
            EXPECT_EQ(b->transform()->GetChild(1)->gameObject()->activeSelf(), !interactable);
            open.push_back(interactable);
        }
        return open;
    }
};

TEST_F(LevelSelectionTest, FreshProgressOpensOnlyTheFirstLevel) {
    auto* page = MakePage();
    EXPECT_EQ(Shown(*page), (std::vector<bool>{true, false, false, false, false}));
    page->SelectLevel(0);
    // Level 0 is a real choice, so the fallback of -1 is what shows that the key was written.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedLevel, -1), 0);
    EXPECT_TRUE(page->nextBtn->activeSelf());
    EXPECT_TRUE(page->levelSelected[0]->activeSelf());
}

TEST_F(LevelSelectionTest, TheLevelAfterTheHighestOpensAndRaisesIt) {
    auto* page = MakePage();
    page->SelectLevel(1);  // no advert network here: the level stays shut
    EXPECT_TRUE(log.Contains("Showing ad to unlock level 1"));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel), 0);
    EXPECT_EQ(Shown(*page), (std::vector<bool>{true, false, false, false, false}));
    page->OnAdWatched(1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedLevel), 1);
    EXPECT_TRUE(page->levelSelected[1]->activeSelf());
    EXPECT_FALSE(page->levelSelected[0]->activeSelf());
    EXPECT_EQ(Shown(*page), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(log.Contains("Unlocked level 1"));
}

TEST_F(LevelSelectionTest, ALevelTwoPastOpensOnlyItself) {
    auto* page = MakePage();
    // Level 3 is more than one past the highest, 0. Raising the highest to 3 would also open
    // levels 1 and 2, so only the level's own key is set.
    page->OnAdWatched(3);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LevelUnlocked(3)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedLevel), 3);
    EXPECT_EQ(Shown(*page), (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(LevelSelectionTest, AUnitKeyLevelStaysOpenBelowTheHighest) {
    PlayerPrefs::SetInt(PrefKeys::HighestUnlockedLevel, 1);
    PlayerPrefs::SetInt(PrefKeys::LevelUnlocked(4), 1);
    auto* page = MakePage();
    EXPECT_EQ(Shown(*page), (std::vector<bool>{true, true, false, false, true}));
    // Emptied so that the next check sees only what SelectLevel writes. Level 4 is open through
    // its own key, so choosing it asks for no advert and leaves the highest at 1.
    log.Clear();
    page->SelectLevel(4);
    EXPECT_FALSE(log.Contains("Showing ad"));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel), 1);
}
}  // namespace
