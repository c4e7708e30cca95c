/*
 * Builds playable characters and checks how they work with the rest of the game: camera, gun,
 * health, level rules, on-screen controls and the stored gun choice. Most tests follow one
 * pattern: wire up the managers a level would have, build a character, let at least one frame run
 * so components start, then act and read the outcome. Damage is the common thread, going from gun
 * to dummy to the level's kill count, or from dummy to the player's health. Several checks are
 * about something not happening, so each gives it enough time to have happened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "content/CharacterGuns.h"
#include "content/Characters.h"
#include "gameplay/LoadSelected.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelsObjectsManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/character/CharacterHealth.h"
#include "platform/character/HitScanGun.h"
#include "platform/character/InputMode.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"
#include "world/TargetDummy.h"

namespace {
class CharactersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        physics = std::make_unique<PhysicsSystem>();
        engine->AddSystem(&input);
        engine->AddSystem(&animation);
        auto* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        // One metre thick and centred at -0.5, so the walking surface is at y 0.
        ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    }
    void TearDown() override {
        // Overrides are shared input state; left in place, a held stick would walk the next test's
        // character.
        Input::ClearAxisOverrides();
        // Both systems are members of this fixture, so the engine must release them before they
        // are destroyed.
        engine->RemoveSystem(&animation);
        engine->RemoveSystem(&input);
        physics.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<PhysicsSystem> physics;
    InputSystem input;
    AnimationSystem animation;
};

TEST_F(CharactersTest, FiveDistinctHumanoidsThatWalkWithTheirCamera) {
    // Equal heights collapse in a set, so the size check after the loop proves that no two
    // characters are equally tall.
    std::set<float> heights;
    std::vector<CharacterRig> rigs;
    for (int i = 0; i < kCharacterCount; ++i) {
        rigs.push_back(BuildCharacter(i));
        const CharacterRig& r = rigs.back();
        ASSERT_NE(r.model, nullptr);
        EXPECT_EQ(r.model->tag, "HumanPlayer");
        EXPECT_EQ(r.model->name, "Character" + std::to_string(i + 1));
        auto* animator = r.model->GetComponentInChildren<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->isHuman());
        EXPECT_EQ(r.followCamera->target.Get(), r.model->transform());
        EXPECT_EQ(r.gun->owner.Get(), r.model);
        heights.insert(r.controller->height);
        r.model->transform()->SetPosition({static_cast<float>(i) * 4, 0, 0});
        // Only the first stays active, because the axis override is global and would otherwise
        // drive all of them.
        if (i > 0) {
            r.model->SetActive(false);
            r.camera->SetActive(false);
        }
    }
    EXPECT_EQ(heights.size(), static_cast<size_t>(kCharacterCount));

    // The first one walks where its camera looks and its walk cycle follows the speed.
    const CharacterRig& hero = rigs.front();
    // A few frames to settle on the ground before the stick is pushed.
    Steps(5);
    Input::SetAxisOverride("Vertical", 1);
    Simulate(1.5f);
    const Vector3 p = hero.model->transform()->position();
    const Vector3 camForward = hero.camera->transform()->forward();
    // The hero started at the origin, so its position is also its path. Both directions are
    // flattened, and a dot product above 0.95 means they agree to within about 18 degrees.
    EXPECT_GT(Vector3::Dot(Vector3(p.x, 0, p.z).normalized(), Vector3(camForward.x, 0, camForward.z).normalized()), 0.95f);
    EXPECT_GT(Vector3(p.x, 0, p.z).magnitude(), 2.0f);
    EXPECT_NEAR(p.y, 0, 0.05f);
    // The animator is fed the walking speed itself and not a 0 to 1 fraction, so it can be
    // compared with walkSpeed directly.
    EXPECT_NEAR(hero.model->GetComponentInChildren<Animator>()->GetFloat("Speed"), hero.controller->walkSpeed, 0.2f);
}

TEST_F(CharactersTest, DeathFailsTheLevelThroughTheGameplayManager) {
    auto* managerObject = GameObject::Create("GameManager");
    auto* gm = managerObject->AddComponent<GameManager>();
    auto* failPanel = GameObject::Create("FailPanel");
    // Hidden first, so finding it active later can only come from the death.
    failPanel->SetActive(false);
    gm->failPanel = Ref<GameObject>(failPanel);
    CharacterRig rig = BuildCharacter(2);
    Step();
    rig.health->ApplyDamage({rig.health->maxHealth, {}});
    // The panel need not appear in the same frame as the death; 2.5 s leaves room for a delay.
    Simulate(2.5f);
    EXPECT_TRUE(failPanel->activeSelf());
}

TEST_F(CharactersTest, ShootingADummyDownCountsOneKillForTheLevel) {
    auto* registryObject = GameObject::Create("LevelsObjectsManager");
    // The registry stays inactive, so the test fills in its level and the shared Instance by hand.
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<LevelsObjectsManager>();
    auto* levelObject = GameObject::Create("Level");
    auto* level = levelObject->AddComponent<LevelManager>();
    level->haveCutsceneLevel = false;
    level->isShootingInLvl = true;
    // More than the one kill made here, so the level is not completed halfway through the test.
    level->haveToKillEnemies = 3;
    registry->currentLevelManager = Ref<LevelManager>(level);
    LevelsObjectsManager::Instance = Ref<LevelsObjectsManager>(registry);

    CharacterRig rig = BuildCharacter(0);
    rig.camera->transform()->SetPositionAndRotation({0, 1.2f, -2}, Quaternion::identity());
    // Left on, the follow camera would move away from the pose just set and the shots would go
    // elsewhere.
    rig.followCamera->SetEnabled(false);  // aim by hand, straight down +z
    // Created under the level object, which is what makes it one of the level's own targets.
    auto* dummy = TargetDummy::Create("Dummy", {0, 0, 10}, Quaternion::identity(), levelObject->transform());
    // A dummy that is not the level's own (a practice target in the street) never counts.
    auto* stray = TargetDummy::Create("Stray", {20, 0, 10}, Quaternion::identity());
    int dead = 0;
    dummy->onDead.AddListener([&] { ++dead; });
    Step();
    for (int shot = 0; shot < 4; ++shot) {
        // The pause lets the gun become ready again; shots fired back to back could be refused by
        // its fire rate.
        Simulate(0.3f);
        rig.gun->Fire();
    }
    EXPECT_TRUE(dummy->isDead());
    // The listener counts calls, so any shot that lands after the fatal one must not raise the
    // event again.
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(level->totalkilledEnemies(), 1);
    // Down, it no longer takes hits or counts again.
    Simulate(0.3f);
    rig.gun->Fire();
    dummy->ApplyDamage({100, {}});
    EXPECT_EQ(level->totalkilledEnemies(), 1);
    stray->ApplyDamage({100, {}});
    EXPECT_TRUE(stray->isDead());
    EXPECT_EQ(level->totalkilledEnemies(), 1);
    Simulate(1);
    // Below 0.2 the body is tipped more than 78 degrees from upright, so it has really fallen
    // over.
    EXPECT_LT(Vector3::Dot(dummy->transform()->up(), Vector3::up()), 0.2f);
}

TEST_F(CharactersTest, AnArmedDummyShootsOnlyOnceTheLevelRunsAndOnlyWithinReach) {
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* objective = GameObject::Create("ObjectivePanel");
    auto* controls = GameObject::Create("WalkingCanvas");
    // The objective panel is active when created, and while it is up the level counts as not yet
    // running.
    gm->objectivePanel = Ref<GameObject>(objective);
    gm->invUICanvas = Ref<GameObject>(controls);
    CharacterRig rig = BuildCharacter(0);
    gm->currentPlayer = Ref<GameObject>(rig.model);
    gm->currentPlayerState = CurrentPlayerState::WithoutVehicle;
    // Facing away at first: it must turn before it shoots.
    auto* dummy = TargetDummy::Create("Dummy", {0, 0, 12}, Quaternion::identity(), nullptr, true);
    Step();

    Simulate(3);  // the objective is still up
    EXPECT_EQ(rig.health->currentHealth(), rig.health->maxHealth);

    objective->SetActive(false);
    // Half the reaction time after the panel closes, so no shot may have landed yet. The next 2.5
    // s have to cover the rest of it, the turn and at least one hit.
    Simulate(dummy->noticeSeconds * 0.5f);
    EXPECT_EQ(rig.health->currentHealth(), rig.health->maxHealth) << "a moment to react first";
    Simulate(2.5f);
    EXPECT_LT(rig.health->currentHealth(), rig.health->maxHealth);
    // Facing the player means looking along -z; 0.98 allows about 11 degrees of error.
    EXPECT_GT(Vector3::Dot(dummy->transform()->forward(), Vector3::back()), 0.98f);

    // Out of reach, and later with the dummy down, the health stays put.
    rig.model->transform()->SetPosition({0, 0, 12 - dummy->attackRange - 5});
    Step();
    // Read one frame after the move, so a hit that was still in progress is not blamed on the new
    // distance.
    int health = rig.health->currentHealth();
    Simulate(3);
    EXPECT_EQ(rig.health->currentHealth(), health);
    // Back within reach before the dummy is killed, so that only its death can explain the
    // silence.
    rig.model->transform()->SetPosition({0, 0, 0});
    dummy->ApplyDamage({dummy->maxHealth, {}});
    health = rig.health->currentHealth();
    Simulate(3);
    EXPECT_EQ(rig.health->currentHealth(), health);
}

TEST_F(CharactersTest, WalkingControlsHideWithTheInputModeObject) {
    WalkingControls controls = BuildWalkingControls();
    Step();
    // Looked up by name, because the object has to be findable as InputMode by code that holds no
    // reference to it.
    EXPECT_EQ(GameObject::Find("InputMode"), controls.inputMode->gameObject());
    EXPECT_NE(controls.canvas->transform()->Find("Joystick"), nullptr);
    EXPECT_NE(controls.canvas->transform()->Find("FireButton"), nullptr);
    controls.inputMode->gameObject()->SetActive(false);
    // No frame runs in between, so the canvas has to go at the moment the object is switched off.
    EXPECT_FALSE(controls.canvas->activeSelf());
}
}  // namespace

TEST_F(CharactersTest, TheStoredGunIsTheOneInHandAndFiresWithItsShopStats) {
    std::vector<MenuCatalog::Gun> guns(3);
    guns[0].info.damage = 10;
    guns[1].info.damage = 90;
    guns[1].info.firerate = 80;
    guns[1].info.range = 70;
    guns[2].info.damage = 50;
    struct Case {
        int stored;
        int shown;
        // The stored index, the gun that should be in hand, and whether a warning is logged. With
        // three guns, 7 and -1 fall off either end and must both give the first.
        bool warned;
    } cases[] = {{1, 1, false}, {7, 0, true}, {-1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt(PrefKeys::SelectedGun, c.stored);
        // Opened before the character is built and renewed for each case, so one case's warning
        // cannot satisfy the next.
        LogCapture capture;
        CharacterRig rig = BuildCharacter(0);
        ArmWithShopGuns(rig, guns);
        // The stored choice is applied as the components start, so one frame has to pass before
        // anything is read.
        Steps(1);
        auto* loadout = rig.gun->GetComponent<LoadSelectedGun>();
        ASSERT_NE(loadout, nullptr);
        ASSERT_EQ(loadout->PayerGuns.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(loadout->PayerGuns[i]->activeSelf(), i == c.shown) << i;
        // The pistol the character is built with must be hidden, or two guns would show in one
        // hand.
        EXPECT_FALSE(rig.gun->transform()->Find("Pistol")->gameObject()->activeSelf());
        // Expected values go through the same conversion as the game, so this checks that the
        // chosen gun's stats arrive, not the conversion's own numbers.
        const GunPlayStats expected = PlayStatsOf(guns[c.shown].info);
        EXPECT_EQ(rig.gun->damage, expected.damage);
        EXPECT_FLOAT_EQ(rig.gun->fireRate, expected.fireRate);
        EXPECT_FLOAT_EQ(rig.gun->range, expected.range);
        EXPECT_EQ(capture.Contains("outside the list; showing the first"), c.warned);
        // Both halves of the rig go, so the next case starts without a second character or camera.
        Destroy(rig.model);
        Destroy(rig.camera);
    }
    // The conversion may rescale the shop figures but has to keep their order: 90 must still beat
    // 10.
    EXPECT_GT(PlayStatsOf(guns[1].info).damage, PlayStatsOf(guns[0].info).damage) << "a stronger gun hits harder";
}
