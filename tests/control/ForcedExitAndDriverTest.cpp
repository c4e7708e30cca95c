/*
 * Checks what happens when a player meets a zone that forces him onto his feet, and which driver
 * model a car shows. The zone tests place an ExitPlayShooterControllerOn trigger away from the car
 * and bring either the driven car or the walker into it, then compare gm, the gun and the walker's
 * position. Both set gm->currentVehicleIndex by hand, because the walker never passes through the
 * car's own enter trigger.
 */
#include <gtest/gtest.h>

#include "ControlScene.h"
#include "control/DriverInCar.h"
#include "control/ExitPlayShooterControllerOn.h"
#include "gameplay/HumanSpawner.h"
#include "platform/vehicles/CarSceneManager.h"

using ForcedExitTest = ControlScene;

TEST_F(ForcedExitTest, DrivingIntoTheExitTriggerPutsThePlayerOnFootWithTheGun) {
    CarEnterExit* ee = MakeCar("CarA", Vector3(0, 0.6f, 0), 0);
    GameObject* list = GameObject::Create("Cars");
    // The car is entry 0 here, matching both its myCarIndex and the currentVehicleIndex set below.
    list->AddComponent<LoadSelectedCar>()->PayerCars = {Ref<GameObject>(ee->gameObject())};
    GameObject* carSet = GameObject::Create("CarController");
    gm->carPlayerContorller = Ref<GameObject>(carSet);

    GameObject* zone = GameObject::Create("ShooterZone");
    zone->transform()->SetPosition(Vector3(0, 1, 40));
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(8, 3, 8);
    auto* forced = zone->AddComponent<ExitPlayShooterControllerOn>();
    GameObject* gun = GameObject::Create("Gun");
    gun->SetActive(false);
    GameObject* sparkle = GameObject::Create("Sparkle");
    forced->ShowGunHere = Ref<GameObject>(gun);
    forced->particleHere = Ref<GameObject>(sparkle);
    Phys(3);

    gm->currentVehicleIndex = 0;
    ee->EnterInVehicle();
    Phys(2);
    // The zone spans z from 36 to 44, so one jump from z = 0 to 40 lands the car in its middle.
    // The two steps after it let the trigger fire.
    CarSceneManager::Transport(ee->GetComponent<CarController>(), Vector3(0, 0.6f, 40), Quaternion::identity());
    Phys(2);
    EXPECT_FALSE(ee->isPlayerInCar) << "forced out";
    EXPECT_EQ(gm->playerState, PlayerIn::Walking);
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_TRUE(sparkle->activeSelf()) << "the effect goes a moment later";
    // The effect was still on 0.04 s after the jump and must be off by 0.19 s.
    Simulate(0.15f, kStep);
    EXPECT_FALSE(sparkle->activeSelf());
    // This object was created active, so the exit must have switched it off.
    EXPECT_FALSE(carSet->activeSelf());
}

TEST_F(ForcedExitTest, AWalkerInTheExitTriggerFindsTheGunAndStaysWhereHeIs) {
    CarEnterExit* ee = MakeCar("CarA", Vector3(0, 0.6f, 0), 0);
    GameObject* list = GameObject::Create("Cars");
    list->AddComponent<LoadSelectedCar>()->PayerCars = {Ref<GameObject>(ee->gameObject())};
    GameObject* zone = GameObject::Create("ShooterZone");
    zone->transform()->SetPosition(Vector3(30, 1, 30));
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(8, 3, 8);
    auto* forced = zone->AddComponent<ExitPlayShooterControllerOn>();
    GameObject* gun = GameObject::Create("Gun");
    gun->SetActive(false);
    // particleHere stays empty in this test, so the zone also has to cope without an effect.
    forced->ShowGunHere = Ref<GameObject>(gun);
    Phys(3);
    // Points gm at the parked car, so a wrongly run exit would have a vehicle to leave.
    gm->currentVehicleIndex = 0;
    PutWalker(Vector3(30, 1, 30));
    Phys(2);
    Simulate(1.5f, kStep);  // longer than the exit's fade
    EXPECT_TRUE(gun->activeSelf());
    // The car's exit point is at (-2, 1.2, 0), about 44 units away, so half a unit of tolerance
    // still tells the two outcomes apart.
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), Vector3(30, 1, 30)), 0.5f)
        << "not pulled back to the parked car";
}

TEST_F(ForcedExitTest, DriverModelIsTheChosenCharacter) {
    CarEnterExit* ee = MakeCar("CarA", Vector3(0, 0.6f, 0), 0);
    auto* driver = ee->gameObject()->AddComponent<DriverInCar>();
    for (int i = 0; i < 3; ++i) {
        GameObject* m = GameObject::Create("Driver" + std::to_string(i), ee->transform());
        // All models start hidden, so the one seen after entering was switched on by the entry.
        m->SetActive(false);
        driver->drivers.push_back(Ref<GameObject>(m));
    }
    ee->driver = Ref<DriverInCar>(driver);
    auto* spawner = GameObject::Create("Spawner")->AddComponent<HumanSpawner>();
    Phys(2);
    spawner->charactertoSpawn = 2;  // after its start, which reads the saved choice
    ee->EnterInVehicle();
    EXPECT_FALSE(driver->drivers[0]->activeSelf());
    EXPECT_TRUE(driver->drivers[2]->activeSelf());
    ee->ExitFromVehicle();
    // Leaving has to hide the whole list, not just the model that was chosen.
    for (auto& d : driver->drivers) EXPECT_FALSE(d->activeSelf());
}
