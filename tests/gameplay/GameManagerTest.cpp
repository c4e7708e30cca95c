/*
 * Checks how the game manager ends, pauses and continues a level, and how it handles the mode,
 * weapon cards, car reset, swimming button and strafing. The fixture resets the stored preferences
 * and registers empty scenes, so a scene change shows simply as another active scene name.
 * MakeManager() stores the level choice, builds a manager with two hidden panels and runs one
 * step. Tests then call the manager directly and move time on with Simulate(), often stopping just
 * before and just after a delay to pin it down.
 */
#include <gtest/gtest.h>

#include "cameras/ControlCameraState.h"
#include "control/CharacterComponents.h"
#include "gameplay/GameManager.h"
#include "gameplay/HumanSpawner.h"
#include "shared/Interfaces.h"
#include "gameplay/GameMode.h"
#include "gameplay/LevelsObjectsManager.h"
#include "gameplay/TimerManager.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/vehicles/CarController.h"
#include "progress/PrefKeys.h"
#include "support/EngineFixture.h"

class GameManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Created after the engine and released before it in TearDown(), so the tween system lives
        // strictly inside the engine's lifetime.
        tweens = std::make_unique<TweenSystem>();
        PlayerPrefs::Reset();
        SceneManager::ClearRegistry();
        SceneManager::Register("Gameplay", 3, [] {});
        SceneManager::Register("MainMenu", 2, [] {});
        // A neutral starting scene: since it is neither the menu nor gameplay, a test can tell
        // whether a load has happened at all.
        SceneManager::Register("Here", 0, [] {});
        engine->LoadFirstScene("Here");
    }
    void TearDown() override {
        tweens.reset();
        EngineFixture::TearDown();
    }
    // Both arguments are zero-based indices and are stored before the component exists, so the
    // manager finds them from its first moment. Coins are left alone; a test that needs a balance
    // sets it afterwards.
    GameManager* MakeManager(int level, int highest) {
        PlayerPrefs::SetInt(PrefKeys::SelectedLevel, level);
        PlayerPrefs::SetInt(PrefKeys::HighestUnlockedLevel, highest);
        auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->completePanel = Ref<GameObject>(GameObject::Create("CompletePanel"));
        gm->completePanel->SetActive(false);
        gm->congratsPanel = Ref<GameObject>(GameObject::Create("CongratsPanel"));
        gm->congratsPanel->SetActive(false);
        Step();
        return gm;
    }
    std::unique_ptr<TweenSystem> tweens;
};

TEST_F(GameManagerTest, CompletingTheHighestLevelPaysAndUnlocks) {
    auto* gm = MakeManager(3, 3);
    PlayerPrefs::SetInt(PrefKeys::Coins, 100);
    gm->LevelComplete();
    EXPECT_TRUE(gm->congratsPanel->activeSelf());
    // The two panels swap 3 s after completion: nothing yet at 2.9 s, done by 3.1 s. The reward is
    // 1500, so 100 becomes 1600, and the highest unlocked index goes from 3 to 4.
    Simulate(2.9f);
    EXPECT_FALSE(gm->completePanel->activeSelf());
    Simulate(0.2f);
    EXPECT_TRUE(gm->completePanel->activeSelf());
    EXPECT_FALSE(gm->congratsPanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 1600);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel), 4);
    EXPECT_TRUE(log.Contains("Level Skiped! Highest Unlocked Level 4"));
}

TEST_F(GameManagerTest, CompletingAnOlderLevelPaysButUnlocksNothing) {
    auto* gm = MakeManager(1, 3);
    // Level 1 lies below the highest unlocked index 3, so the reward is paid again but the unlock
    // stays where it was.
    gm->LevelComplete();
    Simulate(3.1f);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 1500);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel), 3);
}

// Near the top of the int range the reward once wrapped the balance negative.
TEST_F(GameManagerTest, TheRewardSaturatesARichBalance) {
    auto* gm = MakeManager(1, 3);
    // Adding 1500 would give 2147484500, which is 853 above the largest int, so the balance must
    // stop at 2147483647.
    PlayerPrefs::SetInt(PrefKeys::Coins, 2147483000);
    gm->LevelComplete();
    Simulate(3.1f);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 2147483647);
}

// "SelectedLevel" 2147483647 once overflowed when the next level was worked out.
TEST_F(GameManagerTest, NextLevelRefusesAnIndexOutsideTheList) {
    // Five objectives make indices 0 to 4 valid. After 4 comes 5, past the end; after -3 comes -2,
    // still negative; and 2147483647 has no successor in an int. Each case goes to the menu and
    // leaves the stored level untouched.
    for (int level : {2147483647, -3, 4}) {
        auto* gm = MakeManager(level, 4);
        gm->levelObjectiveMini.assign(5, "objective");
        log.Clear();
        gm->LoadNextLevel();
        Step();
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu") << level;
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedLevel), level);
        EXPECT_TRUE(log.Contains("No level after level index " + std::to_string(level)));
        // Leaves the menu again, so the next case can't pass on the scene name left by this one.
        engine->LoadFirstScene("Here");
    }
    // The accepted case: 2 is followed by 3, which is inside the list, so the new index is stored
    // and the gameplay scene loads.
    auto* gm = MakeManager(2, 4);
    gm->levelObjectiveMini.assign(5, "objective");
    gm->LoadNextLevel();
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedLevel), 3);
}

TEST_F(GameManagerTest, CompletingTheLastLevelReturnsToTheMenuASecondLater) {
    auto* gm = MakeManager(4, 4);
    gm->LevelComplete();
    // At 3.05 s the panel is up and the stored level is already back to 0, but the scene has not
    // changed. The menu follows about a second later, by 4.1 s in total.
    Simulate(3.05f);
    EXPECT_TRUE(gm->completePanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedLevel), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Here");
    Simulate(1.05f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(GameManagerTest, PauseStopsTheTimerOnlyWithoutALevelRegistry) {
    auto* gm = MakeManager(0, 0);
    gm->pausePanel = Ref<GameObject>(GameObject::Create("PausePanel"));
    auto* timer = GameObject::Create("Timer")->AddComponent<TimerManager>();
    // One entry is enough because the selected level is index 0. The following step starts the
    // countdown, which the pause then has to stop.
    timer->times = {60};
    Step();
    ASSERT_TRUE(timer->timerRunning);
    gm->GamePause();
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_FALSE(timer->timerRunning);
    EXPECT_TRUE(gm->pausePanel->activeSelf());
    gm->GameResume();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(timer->timerRunning);
    EXPECT_FALSE(gm->pausePanel->activeSelf());

    // With a registry in the scene the pause works through the time scale alone. Anything that
    // reads timerRunning can't take it as a sign that the game isn't paused.
    GameObject::Create("Registry")->AddComponent<LevelsObjectsManager>();
    gm->GamePause();
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(timer->timerRunning);  // the flag is left alone, but no game time passes
    float left = timer->currentTime();
    Simulate(1);
    EXPECT_FLOAT_EQ(timer->currentTime(), left);
}

TEST_F(GameManagerTest, SetModeAcceptsOnlyTheTwoModes) {
    auto* gm = MakeManager(0, 0);
    gm->SetMode(1);
    EXPECT_EQ(GameMode::Current(), Modes::OpenWorld);
    log.Clear();
    // 2 is outside the two modes: the current mode stays and nothing is logged.
    gm->SetMode(2);
    EXPECT_EQ(GameMode::Current(), Modes::OpenWorld);
    EXPECT_TRUE(log.lines().empty());
    gm->SetMode(0);
    EXPECT_EQ(GameMode::Current(), Modes::LevelMode);
}

TEST_F(GameManagerTest, WeaponWheelCardsFollowTheSelection) {
    auto* gm = MakeManager(0, 0);
    for (int i = 0; i < 3; ++i)
        gm->wheelButtons.push_back({Ref<GameObject>(GameObject::Create("Sel")), Ref<GameObject>(GameObject::Create("Un"))});
    // The weapon number is one less than the card index, so weapon 1 lights card 2.
    // WeaponWheelGUIUpdate() below takes 7, which matches none of the three cards, and so every
    // card ends up unselected.
    gm->SelectWeapon(1);  // card 2
    EXPECT_TRUE(gm->wheelButtons[2].selectedCard->activeSelf());
    EXPECT_FALSE(gm->wheelButtons[0].selectedCard->activeSelf());
    gm->WeaponWheelGUIUpdate(7);
    for (auto& b : gm->wheelButtons) {
        EXPECT_FALSE(b.selectedCard->activeSelf());
        EXPECT_TRUE(b.unSelectedCard->activeSelf());
    }
}

TEST_F(GameManagerTest, ResetCarLiftsTheCarsOwnBodyAndReleasesItEvenWhilePaused) {
    PhysicsSystem physics;
    auto* gm = MakeManager(0, 0);
    // A walker is no car: the reset leaves its body alone.
    auto* walker = GameObject::Create("Walker");
    auto* walkerBody = walker->AddComponent<Rigidbody>();
    gm->currentPlayer = Ref<GameObject>(walker);
    Step();
    // Having a Rigidbody is not enough to be reset. The walker has no CarController, so it is
    // neither lifted nor made kinematic.
    gm->ResetCar();
    EXPECT_FALSE(walkerBody->isKinematic);
    EXPECT_NEAR(walker->transform()->position().y, 0, 0.2f);

    auto* car = GameObject::Create("Car");
    car->transform()->SetPosition(Vector3(1, 2, 3));
    car->transform()->SetRotation(Quaternion::Euler(0, 90, 20));
    auto* body = car->AddComponent<Rigidbody>();
    car->AddComponent<CarController>();
    gm->currentPlayer = Ref<GameObject>(car);
    Step();
    // The car goes up by 3, from y 2 to about 5, and is held kinematic there until its release.
    gm->ResetCar();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_NEAR(car->transform()->position().y, Vector3(1, 2, 3).y + 3, 0.2f);
    // With the time scale at 0 the release still comes between 0.7 s and 0.9 s, so its delay must
    // run on unscaled time. On game time a car reset during a pause would stay frozen.
    Time::timeScale = 0;
    Simulate(0.7f);
    EXPECT_TRUE(body->isKinematic);
    Simulate(0.2f);
    EXPECT_FALSE(body->isKinematic);
}

namespace {
// Lets a test switch swimming on and off by a flag. It is both a Behaviour and an ISwimmingState,
// so it fits the swimmingController reference and still answers IsSwimming().
class FakeSwimming : public Behaviour, public ISwimmingState {
    TT_COMPONENT(FakeSwimming)
    bool swimming = false;
    bool IsSwimming() const override { return swimming; }
};
}  // namespace

TEST_F(GameManagerTest, SwimmingButtonShowsOnlyWhileTheActivePlayerSwimsAndIsOffered) {
    auto* gm = MakeManager(0, 0);
    gm->swimmingBtn = Ref<GameObject>(GameObject::Create("SwimmingButton"));
    gm->swimmingBtn->SetActive(false);
    auto* spawner = GameObject::Create("HumanSpawner")->AddComponent<HumanSpawner>();
    auto* walker = GameObject::Create("Walker");
    auto* water = walker->AddComponent<FakeSwimming>();
    // The manager reaches the swimming state through the spawner's active player and that player's
    // CharacterComponents, so all three links have to be set up here.
    walker->AddComponent<CharacterComponents>()->swimmingController = Ref<Behaviour>(water);
    spawner->activePlayer = Ref<GameObject>(walker);
    struct Case {
        // The order matters: the button is visible after the second case, so the third proves that
        // withdrawing the offer hides it again.
        bool offered, swimming, shown;
    } cases[] = {{true, false, false}, {true, true, true}, {false, true, false}};
    for (const Case& c : cases) {
        water->swimming = c.swimming;
        gm->ToggleSwimmingPoolBtn(c.offered);
        EXPECT_EQ(gm->swimmingBtn->activeSelf(), c.shown) << c.offered << c.swimming;
    }
}

TEST_F(GameManagerTest, FailingShowsThePanelAfterTwoSecondsWithoutPaying) {
    auto* gm = MakeManager(2, 2);
    gm->failPanel = Ref<GameObject>(GameObject::Create("FailPanel"));
    gm->failPanel->SetActive(false);
    gm->LevelFailed();
    // The panel opens between 1.9 s and 2.1 s. The coins stay at the 0 that the reset in SetUp()
    // left.
    Simulate(1.9f);
    EXPECT_FALSE(gm->failPanel->activeSelf());
    Simulate(0.2f);
    EXPECT_TRUE(gm->failPanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel), 2);
}

TEST_F(GameManagerTest, PuttingTheGunAwayStopsStrafing) {
    auto* gm = MakeManager(0, 0);
    GameObject* walker = GameObject::Create("Walker");
    auto* controller = walker->AddComponent<ThirdPersonController>();
    controller->strafe = true;
    GameObject* camera = GameObject::Create("WalkingCamera");
    // The manager holds just the walking camera; the controller whose strafe flag it clears is
    // found through this component on the camera.
    camera->AddComponent<ControlCameraState>()->thirdPersonController = Ref<ThirdPersonController>(controller);
    gm->invPlayerCamera = Ref<GameObject>(camera);
    gm->UnArmed();
    EXPECT_FALSE(controller->strafe);
    EXPECT_TRUE(log.Contains("+Strafe Call"));
}
