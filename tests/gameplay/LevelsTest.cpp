/*
 * Runs whole levels in a reduced gameplay scene: opening and closing cutscenes, placing the
 * player, goals, kills, spawning and the choice of level. Build() writes the mode and preferences
 * first, creates the objects and switches the registry on last; Start() adds the steps in which
 * the chosen level opens. Tests then move time on or call the same entry points as the buttons,
 * and read the result from the returned LevelScene. Preferences, game mode and remote defaults
 * live outside the engine, so they outlast Restart() and are put back in TearDown(). The final
 * test covers the fly-over camera on its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "cameras/FlyOverCamera.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameMode.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/LevelsObjectsManager.h"
#include "gameplay/LoadSelected.h"
#include "gameplay/TimerManager.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "support/EngineFixture.h"

namespace {
// One key drives the opening cutscene of every level, whatever the level's index.
const char* kCutsceneKey = "enable_CutScenes_1";
const Vector3 kPlayerStart(5, 0, 7);
const Quaternion kPlayerFacing = Quaternion::Euler(0, 90, 0);
const Vector3 kCarStart(20, 0.6f, -4);

// Components added to a hidden object can be filled in before SetActive(true) brings them to life.
// Build() needs this for the registry, whose level list has to be complete by then.
GameObject* Hidden(const std::string& name, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->SetActive(false);
    return go;
}

// The defaults describe a normal run: level mode, three levels, the second one selected and the
// second character. selectedLevel and selectedCharacter are zero-based.
struct LevelOptions {
    Modes mode = Modes::LevelMode;
    bool withRegistry = true;
    bool needHuman = true;
    int levelCount = 3;
    int selectedLevel = 1;
    int selectedCharacter = 1;
    float cutsceneSeconds = 2;
    float closingSeconds = 0;  // 0: no closing cutscene
};

// A gameplay scene cut down to what the level code touches, built in the real scene's order:
// manager, spawner and walking set, vehicles, timer, then the registry with its levels.
struct LevelScene {
    GameManager* gm = nullptr;
    HumanSpawner* spawner = nullptr;
    TimerManager* timer = nullptr;
    LevelsObjectsManager* registry = nullptr;
    std::vector<LevelManager*> levels;
    std::vector<GameObject*> heroes;
    GameObject* car = nullptr;

    // Needs a registry, so it must not be called on a scene built with withRegistry false. The
    // registry picks its level during the steps in Start(), not in Build().
    LevelManager* level() const { return registry->currentLevelManager.Get(); }
    // Looks the character up in the preferences on each call, so it follows a later change. The
    // stored value has to be 0 or 1, the two heroes Build() makes.
    GameObject* hero() const { return heroes[PlayerPrefs::GetInt(PrefKeys::SelectedCharacter)]; }
    // Position and facing both have to match, so a hero moved to the right spot but left with its
    // old rotation doesn't count as placed.
    bool heroAtStart() const {
        Transform* t = hero()->transform();
        return Vector3::Distance(t->position(), kPlayerStart) < 1e-3f && Quaternion::Angle(t->rotation(), kPlayerFacing) < 0.1f;
    }
};

class LevelsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::Reset();
    }
    void TearDown() override {
        // Set to off rather than removed. A test that sets no value of its own relies on this,
        // because a 1 left behind would give it a cutscene.
        RemoteConfigService::SetDefaults({{kCutsceneKey, 0.0}});
        GameMode::SetCurrent(Modes::LevelMode);
        EngineFixture::TearDown();
        PlayerPrefs::Reset();
    }

    static LevelScene Build(const LevelOptions& o) {
        GameMode::SetCurrent(o.mode);
        // Written before any object exists, since the components read the selected level and
        // character when they start.
        PlayerPrefs::SetInt(PrefKeys::SelectedLevel, o.selectedLevel);
        PlayerPrefs::SetInt(PrefKeys::SelectedCharacter, o.selectedCharacter);
        LevelScene s;
        s.gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        s.gm->objectivePanel = Ref<GameObject>(Hidden("ObjectivePanel"));
        s.gm->firstCsSkip = Ref<GameObject>(Hidden("SkipButton"));
        s.gm->congratsPanel = Ref<GameObject>(Hidden("CongratsPanel"));
        s.gm->completePanel = Ref<GameObject>(Hidden("CompletePanel"));

        s.spawner = GameObject::Create("HumanSpawner")->AddComponent<HumanSpawner>();
        auto* walking = GameObject::Create("InvPlayerController");
        auto* players = walking->AddComponent<LoadSelectedPlayer>();
        for (int i = 0; i < 2; ++i) {
            auto* hero = GameObject::Create("Hero" + std::to_string(i), walking->transform());
            hero->tag = "HumanPlayer";
            // Far from kPlayerStart, so heroAtStart() is false until the level has really placed
            // the hero.
            hero->transform()->SetPosition(Vector3(-30.0f - i, 0, 0));
            auto* camera = GameObject::Create("HeroCamera" + std::to_string(i));
            // The same hero goes into the lists of the spawner, the walking set and the manager,
            // in the same order. The selected character indexes them, so they must agree.
            s.spawner->objects.push_back({Ref<GameObject>(hero), Ref<GameObject>(camera), i});
            players->SelectedPlayer.push_back(Ref<GameObject>(hero));
            s.gm->SelectedPlayer.push_back(Ref<GameObject>(hero));
            s.heroes.push_back(hero);
        }
        s.gm->invPlayerContorller = Ref<GameObject>(walking);

        auto* vehicles = GameObject::Create("CarPlayerController");
        s.car = GameObject::Create("Car", vehicles->transform());
        vehicles->AddComponent<LoadSelectedCar>()->PayerCars.push_back(Ref<GameObject>(s.car));
        s.gm->carPlayerContorller = Ref<GameObject>(vehicles);

        s.timer = GameObject::Create("TimerManager")->AddComponent<TimerManager>();
        // One time per level, since the countdown is looked up by level index.
        s.timer->times.assign(o.levelCount, 120);

        // Returns with registry null and levels empty; the manager, spawner, heroes, car and timer
        // are there.
        if (!o.withRegistry) return s;
        // Hidden while the levels are built under it, so no level comes to life half filled.
        auto* registryObject = Hidden("LevelsObjectsManager");
        s.registry = registryObject->AddComponent<LevelsObjectsManager>();
        for (int i = 0; i < o.levelCount; ++i) {
            auto* levelObject = GameObject::Create("Level" + std::to_string(i + 1), registryObject->transform());
            auto* level = levelObject->AddComponent<LevelManager>();
            auto* playerStart = GameObject::Create("PlayerStart", levelObject->transform());
            playerStart->transform()->SetPositionAndRotation(kPlayerStart, kPlayerFacing);
            auto* carStart = GameObject::Create("CarStart", levelObject->transform());
            carStart->transform()->SetPosition(kCarStart);
            level->invPlayerPos = Ref<Transform>(playerStart->transform());
            level->carPlayerPos = Ref<Transform>(carStart->transform());
            level->needHumanInThisLevel = o.needHuman;
            level->cutsceneParent = Ref<GameObject>(Hidden("Opening", levelObject->transform()));
            level->timerForThisCutscene = o.cutsceneSeconds;
            // The length doubles as the switch: 0 means the level ends without a closing cutscene.
            level->have2ndCutsceneLevel = o.closingSeconds > 0;
            level->secondCutsceneParent = Ref<GameObject>(Hidden("Closing", levelObject->transform()));
            level->timerForSecondCutscene = o.closingSeconds;
            level->levelCompleteTriggerPoint = Ref<GameObject>(Hidden("Goal", levelObject->transform()));
            s.registry->gameLevels.push_back(Ref<LevelManager>(level));
            s.levels.push_back(level);
        }
        // Has to come last. Waking the registry can already act on its list, as the debug registry
        // test shows by finding the stored level changed before any step.
        registryObject->SetActive(true);
        return s;
    }

    // Lets the scene start: the registry first, then the level it switched on.
    LevelScene Start(const LevelOptions& o = {}) {
        LevelScene s = Build(o);
        Steps(2);
        return s;
    }

    // A fresh scene for the next case of a table.
    void Restart() {
        // The old engine is destroyed before the new one is made; assigning directly would have
        // both alive for a moment. Pointers in an earlier LevelScene are dead after this, so a
        // case must finish its checks first.
        engine.reset();
        engine = std::make_unique<Engine>();
    }

    // Time for the closing routine and the complete sequence to pay out.
    int CoinsAfterCompleteSequence() {
        Simulate(3.2f);
        return PlayerPrefs::GetInt(PrefKeys::Coins);
    }
};

TEST_F(LevelsTest, OpeningCutsceneFollowsTheRemoteSwitchForEveryLevel) {
    struct Case {
        const char* remote;  // nullptr: the key keeps whatever default earlier tests left (0 or none)
        bool cutscene;
    };
    // The case without a value has to come first, because the later ones set the default. Only 1
    // switches the cutscene on: 2 counts as off, just like 0.
    for (const Case& c : {Case{nullptr, false}, Case{"0", false}, Case{"2", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.remote ? c.remote : "no value");
        if (c.remote) RemoteConfigService::SetDefaults({{kCutsceneKey, std::string(c.remote)}});
        LevelScene s = Start();
        ASSERT_EQ(s.level(), s.levels[1]);
        // The switch reaches all the levels, not just the one being played, although only that one
        // stays active.
        for (LevelManager* level : s.levels) EXPECT_EQ(level->haveCutsceneLevel, c.cutscene);
        EXPECT_FALSE(s.levels[0]->gameObject()->activeSelf());
        EXPECT_FALSE(s.levels[2]->gameObject()->activeSelf());
        EXPECT_EQ(s.level()->isCutscenePlaying, c.cutscene);
        EXPECT_EQ(s.level()->cutsceneParent->activeSelf(), c.cutscene);
        EXPECT_EQ(s.gm->firstCsSkip->activeSelf(), c.cutscene);
        // The countdown and the placing of the player are the exact opposite of the cutscene: both
        // happen at once without it and wait with it.
        EXPECT_EQ(s.timer->timerRunning, !c.cutscene);
        EXPECT_EQ(s.heroAtStart(), !c.cutscene);
        Restart();
    }
}

TEST_F(LevelsTest, OpeningCutscenePlaysItsTimeThenShowsTheObjectiveWithoutPlacingThePlayer) {
    RemoteConfigService::SetDefaults({{kCutsceneKey, 1.0}});
    LevelScene s = Start();
    LevelManager* level = s.level();
    ASSERT_TRUE(level->isCutscenePlaying);
    EXPECT_TRUE(level->cutsceneParent->activeSelf());
    EXPECT_TRUE(s.gm->firstCsSkip->activeSelf());
    EXPECT_FALSE(s.timer->timerRunning);
    const float clock = s.timer->currentTime();
    // The cutscene is 2 s long, so it still runs at 1.9 s and is over at 2.1 s.
    Simulate(1.9f);
    EXPECT_TRUE(level->isCutscenePlaying);
    EXPECT_FALSE(s.gm->objectivePanel->activeSelf());
    EXPECT_FLOAT_EQ(s.timer->currentTime(), clock);  // the countdown waits for the cutscene

    Simulate(0.2f);
    EXPECT_FALSE(level->isCutscenePlaying);
    EXPECT_FALSE(level->cutsceneParent->activeSelf());
    EXPECT_FALSE(s.gm->firstCsSkip->activeSelf());
    EXPECT_TRUE(s.gm->objectivePanel->activeSelf());
    EXPECT_TRUE(s.timer->timerRunning);
    // A cutscene that runs to its end opens the objective panel and starts the clock, but the
    // player, the goal and the spawn wait for ObjectiveReadDone(). This differs from a skip, which
    // places the player at once.
    EXPECT_FALSE(s.heroAtStart());
    EXPECT_FALSE(level->levelCompleteTriggerPoint->activeSelf());
    EXPECT_FALSE(s.spawner->activePlayer);

    s.gm->ObjectiveReadDone();
    EXPECT_FALSE(s.gm->objectivePanel->activeSelf());
    EXPECT_TRUE(s.heroAtStart());
    EXPECT_TRUE(level->levelCompleteTriggerPoint->activeSelf());
}

TEST_F(LevelsTest, WithoutCutsceneThePlayerIsPlacedAtStartAndAgainWhenTheObjectiveIsRead) {
    LevelScene s = Start();
    LevelManager* level = s.level();
    EXPECT_TRUE(s.gm->objectivePanel->activeSelf());
    EXPECT_EQ(level->invPlayer(), s.hero());
    EXPECT_TRUE(s.heroAtStart());
    EXPECT_EQ(level->carPlayer(), s.car);
    EXPECT_LT(Vector3::Distance(s.car->transform()->position(), kCarStart), 1e-3f);
    EXPECT_TRUE(level->levelCompleteTriggerPoint->activeSelf());

    // Moves both away from their starts, so the checks after ObjectiveReadDone() can only pass if
    // it places the player and the car a second time.
    s.hero()->transform()->SetPositionAndRotation(Vector3(40, 3, -9), Quaternion::Euler(0, 200, 0));
    s.car->transform()->SetPosition(Vector3(-50, 0, 0));
    Simulate(1);
    s.gm->ObjectiveReadDone();
    EXPECT_FALSE(s.gm->objectivePanel->activeSelf());
    EXPECT_TRUE(s.heroAtStart());
    EXPECT_LT(Vector3::Distance(s.car->transform()->position(), kCarStart), 1e-3f);
}

TEST_F(LevelsTest, SkipWorksOnlyWhileTheCutscenePlays) {
    RemoteConfigService::SetDefaults({{kCutsceneKey, 1.0}});
    LevelScene s = Start();
    LevelManager* level = s.level();
    Simulate(0.5f);
    s.gm->SkipCutscene();
    EXPECT_EQ(log.Count("Cutscene skipped by player."), 1);
    EXPECT_FALSE(level->isCutscenePlaying);
    EXPECT_FALSE(level->cutsceneParent->activeSelf());
    EXPECT_FALSE(s.gm->firstCsSkip->activeSelf());
    EXPECT_TRUE(s.gm->objectivePanel->activeSelf());
    EXPECT_TRUE(s.timer->timerRunning);
    // Unlike a cutscene that ends by itself, a skipped one puts the player at the start before the
    // objective is read.
    EXPECT_TRUE(s.heroAtStart());

    // The stopped cutscene must not come back and reopen the objective once its time is up.
    s.gm->ObjectiveReadDone();
    // Brings the total to 2.5 s, past the 2 s at which the skipped cutscene would have ended.
    Simulate(2);
    EXPECT_FALSE(s.gm->objectivePanel->activeSelf());

    // The hero is moved away first, so a second skip that still did its work would show by pulling
    // it back to the start.
    s.hero()->transform()->SetPosition(Vector3(40, 0, 0));
    level->OnSkipCutsceneButtonClicked();
    EXPECT_EQ(log.Count("Cutscene skipped by player."), 1);
    EXPECT_EQ(s.hero()->transform()->position(), Vector3(40, 0, 0));
    EXPECT_FALSE(s.gm->objectivePanel->activeSelf());
}

TEST_F(LevelsTest, SkipAfterTheCutsceneEndedChangesNothing) {
    RemoteConfigService::SetDefaults({{kCutsceneKey, 1.0}});
    LevelScene s = Start();
    Simulate(2.2f);
    ASSERT_FALSE(s.level()->isCutscenePlaying);
    // Tried both on the level and through the manager. A skip that still went through would place
    // the hero, which the cutscene's own end left unplaced.
    s.level()->OnSkipCutsceneButtonClicked();
    s.gm->SkipCutscene();
    EXPECT_FALSE(log.Contains("Cutscene skipped by player."));
    EXPECT_FALSE(s.heroAtStart());
    EXPECT_FALSE(s.level()->levelCompleteTriggerPoint->activeSelf());
    EXPECT_TRUE(s.gm->objectivePanel->activeSelf());
}

// The once-only rule belongs to each trigger, not to the level: a second goal in the same level
// completes it again and pays again.
TEST_F(LevelsTest, EachCompletionTriggerEndsTheLevelOnce) {
    PhysicsSystem physics;
    LevelScene s = Start();
    auto goal = [](const char* name, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->isTrigger = true;
        return go->AddComponent<LevelCompleteTrigger>();
    };
    LevelCompleteTrigger* first = goal("GoalA", Vector3(0, 1, 0));
    // 30 m from the first goal, so a visit to one, including the step back of 15 m, never touches
    // the other.
    LevelCompleteTrigger* second = goal("GoalB", Vector3(0, 1, 30));

    auto* walker = GameObject::Create("Walker");
    walker->tag = "HumanPlayer";
    walker->transform()->SetPosition(Vector3(0, 1, -20));
    walker->AddComponent<SphereCollider>()->radius = 0.4f;
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    // A vehicle tags its body; the collider that touches sits below it.
    auto* car = GameObject::Create("PlayerCar");
    car->tag = "CarPlayer";
    car->transform()->SetPosition(Vector3(0, 1, -40));
    car->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject::Create("Hull", car->transform())->AddComponent<BoxCollider>();
    auto* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(Vector3(0, 1, -60));
    crate->AddComponent<SphereCollider>();
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    Steps(3);

    // Puts a body into a goal, gives physics five steps to notice, then takes it out again.
    // Without the way out, a second visit would be no new entry and would prove nothing about the
    // goal firing once.
    auto visit = [&](GameObject* who, Vector3 at) {
        who->transform()->SetPosition(at);
        Steps(5);
        who->transform()->SetPosition(at + Vector3(0, 0, -15));
        Steps(5);
    };
    // The crate has a collider and a body but no player tag, so it must not use up the goal before
    // the walker arrives.
    visit(crate, Vector3(0, 1, 0));
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(log.Contains("Level Complete Called"));

    // Three entries by two different players still give a single completion and one reward of
    // 1500.
    visit(walker, Vector3(0, 1, 0));
    visit(walker, Vector3(0, 1, 0));
    visit(car, Vector3(0, 1, 0));
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(second->isDone());
    EXPECT_EQ(log.Count("Level Complete Called"), 1);
    EXPECT_TRUE(s.gm->congratsPanel->activeSelf());
    EXPECT_EQ(CoinsAfterCompleteSequence(), 1500);

    visit(car, Vector3(0, 1, 30));
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(log.Count("Level Complete Called"), 2);
    EXPECT_EQ(CoinsAfterCompleteSequence(), 3000);
}

TEST_F(LevelsTest, KillsCompleteOnlyOnReachingTheCountExactly) {
    LevelOptions o;
    o.closingSeconds = 1;
    LevelScene s = Start(o);
    LevelManager* level = s.level();
    // Set after the level has opened, which is early enough because the values are looked at when
    // a kill is reported.
    level->isShootingInLvl = true;
    level->haveToKillEnemies = 2;
    level->CheckKillsOnDead();
    // Longer than the 3 s between the last needed kill and the ending, so one kill out of two has
    // clearly started nothing.
    Simulate(4);
    EXPECT_FALSE(level->secondCutsceneParent->activeSelf());

    level->CheckKillsOnDead();
    Simulate(1);
    // Comes 1 s after the deciding kill. The count goes on to 3, but the ending is neither
    // repeated nor put off: it still begins 3 s after the second kill, between 2.8 s and 3.1 s
    // here.
    level->CheckKillsOnDead();  // one more than needed: no second ending
    EXPECT_EQ(level->totalkilledEnemies(), 3);
    Simulate(1.8f);
    EXPECT_FALSE(level->isCutscenePlaying);
    EXPECT_TRUE(s.hero()->activeSelf());

    Simulate(0.3f);  // 3 s after the second kill: the closing cutscene
    EXPECT_TRUE(level->isCutscenePlaying);
    EXPECT_TRUE(level->secondCutsceneParent->activeSelf());
    // While the closing cutscene plays, the goal, the countdown and the hero are all off, and the
    // congratulations panel waits until it is over.
    EXPECT_FALSE(level->levelCompleteTriggerPoint->activeSelf());
    EXPECT_FALSE(s.timer->timerRunning);
    EXPECT_FALSE(s.hero()->activeSelf());
    EXPECT_FALSE(s.gm->congratsPanel->activeSelf());

    Simulate(1.1f);
    EXPECT_FALSE(level->secondCutsceneParent->activeSelf());
    EXPECT_TRUE(s.gm->congratsPanel->activeSelf());
    EXPECT_EQ(CoinsAfterCompleteSequence(), 1500);
    // Leaves ample time for a second ending from the extra kill to pay out; the balance has to
    // stay at 1500.
    Simulate(5);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 1500);
}

TEST_F(LevelsTest, AKillInALevelWithoutShootingNeverCompletesIt) {
    LevelScene s = Start();
    LevelManager* level = s.level();
    ASSERT_FALSE(level->isShootingInLvl);
    // The needed count of 0 is the trap: any comparison with it could pass by accident. Outside a
    // shooting level the kill isn't even counted, so the total stays 0.
    ASSERT_EQ(level->haveToKillEnemies, 0);
    level->CheckKillsOnDead();
    Simulate(3.2f);
    EXPECT_EQ(level->totalkilledEnemies(), 0);
    EXPECT_FALSE(s.gm->congratsPanel->activeSelf());
}

// In open world the spawner acts by itself. In level mode it waits for a level to open, and then
// the character appears only if that level needs one.
TEST_F(LevelsTest, SpawnerSpawnsAtStartInOpenWorldAndAtLevelOpeningInLevelMode) {
    struct Case {
        const char* name;
        Modes mode;
        bool withRegistry, needHuman, spawned;
    };
    const Case cases[] = {
        {"open world", Modes::OpenWorld, false, true, true},
        {"level mode, no level open", Modes::LevelMode, false, true, false},
        {"level needs the character", Modes::LevelMode, true, true, true},
        {"level without the character", Modes::LevelMode, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log outlives Restart(), so a message from the case before could otherwise pass for
        // this one's.
        log.Clear();
        LevelOptions o;
        o.mode = c.mode;
        o.withRegistry = c.withRegistry;
        o.needHuman = c.needHuman;
        LevelScene s = Start(o);
        EXPECT_EQ(log.Contains("1 Selected Character"), c.spawned);
        // The spawner and the manager must name the same character, or none at all. After a spawn
        // the hero that wasn't selected is switched off.
        EXPECT_EQ(s.spawner->activePlayer.Get(), c.spawned ? s.heroes[1] : nullptr);
        EXPECT_EQ(s.gm->currentPlayer.Get(), c.spawned ? s.heroes[1] : nullptr);
        if (c.spawned) {
            EXPECT_FALSE(s.heroes[0]->activeSelf());
        }
        Restart();
    }
}

TEST_F(LevelsTest, AStoredLevelOutsideTheListPlaysLevelOneWithControls) {
    // With three levels the valid indices are 0 to 2, so 3 is the first one past the end; 99 and
    // -1 lie further out on either side. Each falls back to index 0 and overwrites the stored
    // value.
    for (int stored : {3, 99, -1}) {
        SCOPED_TRACE(stored);
        LevelOptions o;
        o.selectedLevel = stored;
        LevelScene s = Start(o);
        ASSERT_EQ(s.level(), s.levels[0]);
        EXPECT_TRUE(s.levels[0]->gameObject()->activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedLevel), 0) << "the next run starts there too";
        EXPECT_TRUE(log.Contains("No level content for level index " + std::to_string(stored) + "; playing level 1"));
        EXPECT_TRUE(s.gm->invPlayerContorller->activeSelf()) << "the player can play";
        EXPECT_TRUE(s.hero()->activeSelf());
        Restart();
    }
}

TEST_F(LevelsTest, DebugRegistryStoresItsLevelAsTheSelectedOne) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tt-levels-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Points the stored data at a folder of its own before anything is saved, so the test's Save()
    // doesn't touch the default location. The clock value in the name keeps runs apart.
    PersistentData::SetRoot(dir);

    PlayerPrefs::SetInt(PrefKeys::SelectedLevel, 0);
    auto* registryObject = Hidden("LevelsObjectsManager");
    auto* registry = registryObject->AddComponent<LevelsObjectsManager>();
    registry->isDebug = true;
    registry->levelToPlayInDebugMode = 2;
    for (int i = 0; i < 3; ++i) {
        auto* levelObject = GameObject::Create("Level" + std::to_string(i + 1), registryObject->transform());
        registry->gameLevels.push_back(Ref<LevelManager>(levelObject->AddComponent<LevelManager>()));
    }
    registryObject->SetActive(true);
    // Checked before any step, so the value was stored by switching the registry on, ahead of the
    // level being chosen in the steps below.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedLevel), 2);
    Steps(2);
    EXPECT_EQ(registry->currentLevelManager.Get(), registry->gameLevels[2].Get());

    // It is the stored value, not a registry setting: it outlives the scene and the run.
    DestroyImmediate(registryObject);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Clears the values in memory, so the 2 read after Load() must have come from the file.
    PlayerPrefs::Reset();
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedLevel), 2);

    // The root goes back first, so nothing points at the folder once it is deleted.
    PersistentData::SetRoot(PersistentData::DefaultRoot());
    std::filesystem::remove_all(dir);
}

TEST_F(LevelsTest, FlyOverGlidesAlongItsPathAndStartsOverWhenReenabled) {
    auto* route = GameObject::Create("Route");
    auto* path = route->AddComponent<PathCreator>();
    PathSettings linear;
    // Straight legs of 10 m each make the corner the exact middle of the 20 m path, which gives
    // the halfway check a known point.
    linear.curve = PathCurve::Linear;
    path->SetPoints({Vector3(0, 10, 0), Vector3(10, 10, 0), Vector3(10, 10, 10)}, linear);

    auto* cameraObject = Hidden("FlyOver");
    auto* fly = cameraObject->AddComponent<FlyOverCamera>();
    fly->path = Ref<PathCreator>(path);
    fly->duration = 2;
    fly->lookFrom = Vector3(0, 0, -20);
    fly->lookTo = Vector3(30, 0, 10);
    Transform* t = cameraObject->transform();
    // Checks where the camera is and also which way it looks: along the line from its position to
    // the expected target.
    auto expectAt = [&](Vector3 at, Vector3 lookingAt) {
        EXPECT_LT(Vector3::Distance(t->position(), at), 0.05f);
        EXPECT_LT(Vector3::Angle(t->forward(), lookingAt - at), 0.5f);
    };

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The camera has to be at the start right after being switched on, before any step. In the
        // second run this also shows that it left the end where the first run stopped.
        cameraObject->SetActive(true);
        expectAt(Vector3(0, 10, 0), fly->lookFrom);
        Simulate(1);
        // Half the time, half the length: the middle point of this path.
        expectAt(Vector3(10, 10, 0), Vector3::Lerp(fly->lookFrom, fly->lookTo, 0.5f));
        // 2.2 s in all, past the duration of 2, so the progress must stop at 1. The second after
        // that shows the camera resting at the end instead of running on or starting again.
        Simulate(1.2f);
        expectAt(Vector3(10, 10, 10), fly->lookTo);
        EXPECT_FLOAT_EQ(fly->progress(), 1);
        Simulate(1);
        expectAt(Vector3(10, 10, 10), fly->lookTo);
        cameraObject->SetActive(false);
    }
}
}  // namespace
