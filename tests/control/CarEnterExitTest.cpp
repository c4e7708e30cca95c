/*
 * Follows a walker into and out of vehicles through CarEnterExit. The car's trigger offers the
 * enter button, EnterInVehicle gives the car the camera, the controls and the player state, and
 * ExitFromVehicle hands them back and parks the car. Trigger reactions come out of physics steps,
 * so the tests advance with Phys before they look, while checks directly after PutWalker count on
 * the trigger having reacted already. The later tests cover body layers and tags, a walker that
 * cannot be found, headlights and the car's own camera settings.
 */
#include <gtest/gtest.h>

#include "ControlScene.h"
#include "control/VehicleComponents.h"
#include "gameplay/GameMode.h"
#include "platform/vehicles/CarSceneManager.h"
#include "progress/PrefKeys.h"

using CarEnterExitTest = ControlScene;

TEST_F(CarEnterExitTest, EnterButtonShowsWhileTheWalkerStandsInTheTrigger) {
    CarEnterExit* car = MakeCar("CarA", Vector3(0, 0.6f, 0), 3);
    Phys(5);
    EXPECT_FALSE(Shown(gm->carEnterBtn));
    PutWalker(Vector3(-2, 1, 0));
    // The 3 given to MakeCar comes back here: standing in the trigger is what tells the manager
    // which vehicle the button would enter.
    EXPECT_EQ(gm->currentVehicleIndex, 3);
    EXPECT_TRUE(Shown(gm->carEnterBtn));
    EXPECT_FALSE(Shown(gm->carExitBtn));
    EXPECT_TRUE(log.Contains("OnTriggerEnter Car CarA"));
    // The walker does not move after this, so no new enter event can occur and the stay handler
    // alone can show the button again.
    gm->carEnterBtn->SetActive(false);
    Phys();
    EXPECT_TRUE(Shown(gm->carEnterBtn)) << "the stay handler brings it back";
    EXPECT_TRUE(log.Contains("OnTriggerStay Car CarA"));
    PutWalker(Vector3(20, 1, 0));
    EXPECT_FALSE(Shown(gm->carEnterBtn));
    EXPECT_FALSE(Shown(gm->carExitBtn));
    EXPECT_TRUE(log.Contains("OnTriggerExit Car CarA"));
    EXPECT_FALSE(car->isPlayerInCar);
}

TEST_F(CarEnterExitTest, EnteringHandsControlToTheCarAndLeavingHandsItBack) {
    CarEnterExit* ee = MakeCar("CarA", Vector3(0, 0.6f, 0), 0);
    auto* car = ee->GetComponent<CarController>();
    auto* body = ee->GetComponent<Rigidbody>();
    // The car needs a few steps before its player can be asked for, since it looks the walker up
    // at run time.
    Phys(5);
    EXPECT_EQ(ee->player(), walker) << "found through the walking controller's selected player";
    PutWalker(Vector3(-2, 1, 0));
    ee->EnterInVehicle();
    EXPECT_EQ(gm->currentPlayer.Get(), ee->gameObject());
    EXPECT_EQ(gm->playerState, PlayerIn::DrivingCar);
    EXPECT_TRUE(ee->isPlayerInCar);
    EXPECT_TRUE(car->enabled());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(CarSceneManager::activePlayerVehicle(), car);
    EXPECT_EQ(gm->carPlayerCamera->GetComponent<CarCamera>()->target.Get(), ee->transform());
    EXPECT_FALSE(ee->enterPoint->activeSelf());
    EXPECT_FALSE(Shown(gm->carEnterBtn));
    EXPECT_TRUE(Shown(gm->carExitBtn));

    car->throttleInput = 1;
    Phys(100);
    // Read after the drive, because the exit point moves with the car. The walker has to be near
    // its present place, not near where the ride began.
    Vector3 exitAt = ee->exitPoint->position();
    EXPECT_GT(ee->transform()->position().z, 3) << "it drives";
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), exitAt), 0.5f) << "the walker rides along";
    // While driven, the body carries the player's layer and tag; a parked car has trafficLayer and
    // "TrafficCar" instead.
    EXPECT_EQ(ee->carBodyColliderObj->layer, CarEnterExit::playerVehicleLayer);
    EXPECT_EQ(ee->carBodyColliderObj->tag, "Player");

    car->throttleInput = 0;
    ee->ExitFromVehicle();
    EXPECT_EQ(gm->playerState, PlayerIn::Walking);
    EXPECT_FALSE(ee->isPlayerInCar);
    EXPECT_FALSE(car->enabled());
    EXPECT_FALSE(car->engineRunning) << "the engine is killed";
    EXPECT_TRUE(body->isKinematic) << "a parked car cannot be pushed";
    EXPECT_FALSE(Shown(gm->carExitBtn));
    EXPECT_TRUE(ee->enterPoint->activeSelf());
    EXPECT_FALSE(Shown(gm->carEnterBtn)) << "not until the trigger sees the walker";
    // The walker stands at the exit point, inside the trigger: the next physics step offers the car again.
    Phys();
    EXPECT_TRUE(Shown(gm->carEnterBtn));
    EXPECT_FALSE(Shown(gm->carExitBtn));
}

TEST_F(CarEnterExitTest, OverlappingTriggersTakeTheLastEntered) {
    // A's trigger spans x -3..-1, B's (car at x -2.5) spans x -5.5..-3.5 widened to overlap.
    struct Case {
        Vector3 first, second;
        int expected;
    };
    // The cars stand 2.5 apart along z, and both cases end at z 1.25, halfway between them. Coming
    // from z -1 the walker is with A first, so B is entered last and 2 is expected. Coming from z
    // 3.5 he is with B first, so A is entered last and 1 is expected.
    CarEnterExit* a = MakeCar("CarA", Vector3(0, 0.6f, 0), 1);
    CarEnterExit* b = MakeCar("CarB", Vector3(0, 0.6f, 2.5f), 2);
    (void)a;
    (void)b;
    Phys(5);
    for (const Case& c : {Case{Vector3(-2, 1, -1), Vector3(-2, 1, 1.25f), 2}, Case{Vector3(-2, 1, 3.5f), Vector3(-2, 1, 1.25f), 1}}) {
        // Moves the walker clear of both triggers, so that the second case begins with fresh enter
        // events and not with those left from the first.
        PutWalker(Vector3(30, 1, 0));
        PutWalker(c.first);
        PutWalker(c.second);
        // Both triggers hold the walker during these steps, so the stay handlers get their chance
        // to change the index, and it must not flip.
        Phys(3);
        EXPECT_EQ(gm->currentVehicleIndex, c.expected) << "stays with the last trigger entered";
        EXPECT_TRUE(Shown(gm->carEnterBtn));
    }
}

TEST_F(CarEnterExitTest, BodyLayerAndTagFollowTheKindOfCar) {
    CarEnterExit* parked = MakeCar("Parked", Vector3(0, 0.6f, 0), 0);
    // The last argument makes this a traffic car. It counts as driven from the start, which is why
    // it gets the player's layer and tag and hides its enter point, the reverse of the parked one.
    CarEnterExit* traffic = MakeCar("Traffic", Vector3(10, 0.6f, 0), 1, true);
    Phys();
    EXPECT_EQ(parked->carBodyColliderObj->layer, CarEnterExit::trafficLayer);
    EXPECT_EQ(parked->carBodyColliderObj->tag, "TrafficCar");
    EXPECT_FALSE(parked->isPlayerInCar);
    EXPECT_TRUE(parked->enterPoint->activeSelf());
    EXPECT_EQ(traffic->carBodyColliderObj->layer, CarEnterExit::playerVehicleLayer);
    EXPECT_EQ(traffic->carBodyColliderObj->tag, "Player");
    EXPECT_TRUE(traffic->isPlayerInCar) << "a spawned traffic car starts as driven";
    EXPECT_FALSE(traffic->enterPoint->activeSelf());
}

TEST_F(CarEnterExitTest, MissingWalkingCharacterIsLoggedAndLeavesTheButtonsAlone) {
    // The car finds its walker through this list. It is emptied before the car is made, so the
    // lookup fails, the error is logged and the trigger offers no button.
    gm->invPlayerContorller->GetComponent<LoadSelectedPlayer>()->SelectedPlayer.clear();
    MakeCar("CarA", Vector3(0, 0.6f, 0), 0);
    Phys();
    EXPECT_TRUE(log.Contains("Error  "));
    PutWalker(Vector3(-2, 1, 0));
    EXPECT_FALSE(Shown(gm->carEnterBtn));
}

// The two modes find the car by different routes: level mode uses the saved SelectedCar as an
// index into PayerCars, and open world uses the manager's currentPlayer. OnOffHeadlights flips the
// lamps, while PerformOn and PerformOff set a fixed state.
TEST_F(CarEnterExitTest, HeadlightsSwitchWithTheGameManager) {
    CarEnterExit* ee = MakeCar("CarA", Vector3(0, 0.6f, 0), 0);
    auto* parts = ee->gameObject()->AddComponent<VehicleComponents>();
    GameObject* lamps = GameObject::Create("HeadLights", ee->transform());
    lamps->SetActive(false);
    parts->headLights = Ref<GameObject>(lamps);
    GameObject* list = GameObject::Create("Cars");
    // A list of one car, so the saved index 0 set below selects it.
    list->AddComponent<LoadSelectedCar>()->PayerCars = {Ref<GameObject>(ee->gameObject())};
    Phys();
    GameMode::SetCurrent(Modes::LevelMode);
    PlayerPrefs::SetInt(PrefKeys::SelectedCar, 0);
    gm->OnOffHeadlights();
    EXPECT_TRUE(lamps->activeSelf()) << "level mode lights the level's selected car";
    gm->OnOffHeadlights();
    EXPECT_FALSE(lamps->activeSelf());
    GameMode::SetCurrent(Modes::OpenWorld);
    // Set by hand, without entering the car, because currentPlayer is what the open world branch
    // goes by.
    gm->currentPlayer = Ref<GameObject>(ee->gameObject());
    gm->PerformOn();
    EXPECT_TRUE(lamps->activeSelf()) << "open world lights the driven car";
    gm->PerformOff();
    EXPECT_FALSE(lamps->activeSelf());
    // The mode is static and outlives the test, so level mode is put back for whatever runs next.
    GameMode::SetCurrent(Modes::LevelMode);
}

TEST_F(CarEnterExitTest, CustomCameraSettingsApplyOnlyWhileDriven) {
    CarEnterExit* ee = MakeCar("CarA", Vector3(0, 0.6f, 0), 0);
    auto* parts = ee->gameObject()->AddComponent<VehicleComponents>();
    // MakeCar's car gets its VehicleComponents here, so the link to the controller has to be made
    // by hand; the suspension call at the end works through it.
    parts->carControl = Ref<CarController>(ee->GetComponent<CarController>());
    parts->useCustomSetting = true;
    parts->cameraHeight = 4;
    parts->cameraDistance = 9;
    parts->camerMaxFov = 70;
    auto* cam = gm->carPlayerCamera->GetComponent<CarCamera>();
    Phys(2);
    // Shows that the custom height is not in use while the car is parked; otherwise the check for
    // 4 after entering would prove nothing.
    EXPECT_NE(cam->height, 4);
    ee->EnterInVehicle();
    Phys(2);
    EXPECT_EQ(cam->height, 4);
    EXPECT_EQ(cam->distance, 9);
    EXPECT_EQ(cam->maxFov, 70);
    parts->SetSuspensionDistance(0.4f);
    // Looks at wheel 3 and not wheel 0, so a change that reached just the first wheel would fail.
    EXPECT_FLOAT_EQ(parts->carControl->wheels[3]->suspensionDistance, 0.4f);
}
