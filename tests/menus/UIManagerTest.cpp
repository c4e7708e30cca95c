/*
 * Tests menu navigation in two parts. The UIManager tests enable a menu over placeholder panels,
 * call its handlers and read back the open panel, the preferences and the coin readout. The
 * Panels_Handler tests chain four panels by their Back and Next buttons, switch the middle two off
 * through the remoteInt hook, then step frames until the chain settles. The hook and the direction
 * instance are static, so the panels of a test share them.
 */
#include <gtest/gtest.h>

#include "gameplay/GameMode.h"
#include "menus/Panels_Handler.h"
#include "menus/UIManager.h"
#include "platform/ui/Button.h"
#include "progress/PrefKeys.h"
#include "menus/MenuTestSupport.h"

namespace {
class UIManagerTest : public MenuFixture {
protected:
    // A controller over fifteen plain panels, enabled after they are in place (as the scene does).
    UIManager* MakeMenu() {
        // The object stays inactive while its references are filled in, so enabling it at the end
        // runs the menu against a complete set of panels.
        auto* go = Hidden("UIManager");
        auto* menu = go->AddComponent<UIManager>();
        for (int i = 0; i < kMenuPanelCount; ++i)
            menu->uiPanels.push_back(Ref<GameObject>(GameObject::Create("Panel" + std::to_string(i))));
        menu->modeSelectNextBtn = Ref<GameObject>(Hidden("ModeNext"));
        menu->modeSelectionOutline = {Ref<GameObject>(Hidden("Outline0")), Ref<GameObject>(Hidden("Outline1"))};
        auto* coins = GameObject::Create("Coins");
        menu->totalCoins = Ref<ScoreCounter>(coins->AddComponent<ScoreCounter>());
        menu->totalCoins->text = Ref<Text>(coins->AddComponent<Text>());
        go->SetActive(true);
        return menu;
    }
};

TEST_F(UIManagerTest, FirstLaunchStoresPolicyAndOpensTheProfile) {
    auto* menu = MakeMenu();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Pollicy), 1);
    EXPECT_EQ(menu->OpenPanelIndex(), static_cast<int>(MenuPanel::Profile));
    // The panels were not created hidden, so a count of one shows that opening the profile also
    // closed the rest.
    int open = 0;
    for (auto& p : menu->uiPanels) open += p->activeSelf() ? 1 : 0;
    EXPECT_EQ(open, 1);
}

TEST_F(UIManagerTest, LaterLaunchOpensTheMainMenuAndLeavesPolicyAlone) {
    // Preferences go in before MakeMenu, since the launch choice is made as the menu is enabled.
    // The 7 differs from the 1 that a first launch writes, so an overwrite would show.
    PlayerPrefs::SetInt(PrefKeys::Pollicy, 7);
    PlayerPrefs::SetInt(PrefKeys::ProfileData, 1);
    auto* menu = MakeMenu();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Pollicy), 7);
    EXPECT_EQ(menu->OpenPanelIndex(), static_cast<int>(MenuPanel::MainMenu));
}

TEST_F(UIManagerTest, ModeDecidesBothBranchesAndTheLoadingPanel) {
    struct Case {
        int mode;
        MenuPanel afterWeather, backFromVehicles, loading;
        Modes gameMode;
    };
    const Case cases[] = {
        {0, MenuPanel::LevelSelection, MenuPanel::LevelSelection, MenuPanel::LoadingLevelMode, Modes::LevelMode},
        {1, MenuPanel::CarSelection, MenuPanel::ModeSelection, MenuPanel::LoadingOpenWorld, Modes::OpenWorld},
    };
    auto* menu = MakeMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Start from the opposite game mode, so the check below passes only if ModeSelection
        // changed it.
        GameMode::SetCurrent(c.mode ? Modes::LevelMode : Modes::OpenWorld);
        menu->modeSelectNextBtn->SetActive(false);
        menu->ModeSelection(c.mode);
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedMode), c.mode);
        EXPECT_EQ(GameMode::Current(), c.gameMode);
        EXPECT_TRUE(menu->modeSelectNextBtn->activeSelf());
        EXPECT_TRUE(menu->modeSelectionOutline[static_cast<size_t>(c.mode)]->activeSelf());
        // Both cases share one menu: in the second, outline 0 is still lit from the first and has
        // to be put out.
        EXPECT_FALSE(menu->modeSelectionOutline[static_cast<size_t>(1 - c.mode)]->activeSelf());
        menu->OnSelectWeather();
        EXPECT_EQ(menu->OpenPanelIndex(), static_cast<int>(c.afterWeather));
        menu->OnClickCarSelectionBack();
        EXPECT_EQ(menu->OpenPanelIndex(), static_cast<int>(c.backFromVehicles));
        menu->LoadingPanel();
        EXPECT_EQ(menu->OpenPanelIndex(), static_cast<int>(c.loading));
    }
}

TEST_F(UIManagerTest, SubtractCoinsMayGoBelowZeroAndCountsTheReadoutDown) {
    PlayerPrefs::SetInt(PrefKeys::ProfileData, 1);
    PlayerPrefs::SetInt(PrefKeys::Coins, 100);
    auto* menu = MakeMenu();
    Step();
    EXPECT_EQ(menu->totalCoins->text->text, "100");
    menu->subtractCoins(300);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), -200);
    // One frame in, the readout must lie strictly between the old and the new balance, although
    // the stored balance is already -200.
    Step();
    const int midway = std::stoi(menu->totalCoins->text->text);
    EXPECT_LT(midway, 100);
    EXPECT_GT(midway, -200);
    Simulate(0.5f);
    EXPECT_EQ(menu->totalCoins->text->text, "-200");
    // The reward is 500, so -200 becomes 300.
    menu->GiveReward();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 300);
}

TEST_F(UIManagerTest, RewardedCoinsWithoutAdvertsShowTheNotice) {
    auto* menu = MakeMenu();
    menu->adNotAvailable = Ref<GameObject>(Hidden("AdNotAvailable"));
    menu->RewardOnAdComplete();
    EXPECT_TRUE(menu->adNotAvailable->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 0);
}

// P (on) -> A (off) -> B (off) -> C (on), each panel's Next opening the one after and Back the one before.
class PanelsHandlerTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        GameObject::Create("Direction")->AddComponent<Pane_Handle_Next_Pre>();
        const char* names[] = {"P", "A", "B", "C"};
        const AdPlacement placements[] = {AdPlacement::menu_ad_5, AdPlacement::mode_sel_ad_6,
                                          AdPlacement::weather_sel_ad_7, AdPlacement::lvl_sel_nxt_btn_ad_8};
        for (int i = 0; i < 4; ++i) panels[i] = GameObject::Create(names[i]);
        for (int i = 0; i < 4; ++i) {
            auto* back = GameObject::Create("Back", panels[i]->transform())->AddComponent<Button>();
            auto* next = GameObject::Create("Next", panels[i]->transform())->AddComponent<Button>();
            // For P this asks for panel -1, and Next on C asks for panel 4; neither index matches,
            // so Show then hides all four.
            back->onClick.AddListener([this, i] { Show(i - 1); });
            next->onClick.AddListener([this, i] { Show(i + 1); });
            auto* h = panels[i]->AddComponent<Panels_Handler>();
            h->placement_Panel = placements[i];
            h->data.Back_button = Ref<Button>(back);
            h->data.Next_Button = Ref<Button>(next);
            h->Awake();
            buttons[i][0] = back;
            buttons[i][1] = next;
        }
        // The hook is asked by placement name: 0 switches a panel off, which here means A and B,
        // and other names get 1.
        Panels_Handler::remoteInt = [](const std::string& p) {
            return p == "mode_sel_ad_6" || p == "weather_sel_ad_7" ? 0 : 1;
        };
        Show(0);
        Step();
    }
    void TearDown() override {
        // The hook is static and would otherwise carry its answers into later tests.
        Panels_Handler::remoteInt = nullptr;
        MenuFixture::TearDown();
    }
    void Show(int index) {
        for (int i = 0; i < 4; ++i) panels[i]->SetActive(i == index);
    }
    int Shown() const {
        for (int i = 0; i < 4; ++i)
            if (panels[i]->activeSelf()) return i;
        return -1;
    }
    GameObject* panels[4]{};
    Button* buttons[4][2]{};
};

TEST_F(PanelsHandlerTest, SwitchedOffPanelsArePassedInTheDirectionOfTravel) {
    // The press shows A; being off, A hands over to B and B to C, so index 3 is up within four
    // frames. Back on C runs the same way down to 0.
    buttons[0][1]->onClick.Invoke();  // Next on P
    Steps(4);
    EXPECT_EQ(Shown(), 3);
    EXPECT_TRUE(Pane_Handle_Next_Pre::instance->next);
    buttons[3][0]->onClick.Invoke();  // Back on C
    Steps(4);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(Pane_Handle_Next_Pre::instance->prev);
    EXPECT_FALSE(Pane_Handle_Next_Pre::instance->next);
}

TEST_F(PanelsHandlerTest, APanelReachedBeforeAnyPressStaysUp) {
    Show(1);
    Steps(3);
    // A is switched off here too, but without a press there is no direction to pass it in, so it
    // stays up with unlock still false.
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(panels[1]->GetComponent<Panels_Handler>()->data.unlock);
}

TEST_F(PanelsHandlerTest, WithoutRemoteSettingsEveryPanelStaysOn) {
    // With no hook a panel counts as on, so A stays even after a press has given a direction.
    Panels_Handler::remoteInt = nullptr;
    buttons[0][1]->onClick.Invoke();
    Steps(3);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(panels[1]->GetComponent<Panels_Handler>()->data.unlock);
}
}  // namespace
