/*
 * Covers entering and leaving a tank and a bike, ramming damage, the tank's control toggle and the
 * engine buttons of a car. Vehicles come from the scene's builders or are put together in the
 * test, and small components defined here record the calls made to them. Most tests first set a
 * state opposite to the expected one, so that a pass shows the change came from the call under
 * test.
 */
#include <gtest/gtest.h>

#include "ControlScene.h"
#include "control/BikeEnterExit.h"
#include "control/EngineStartController.h"
#include "control/TankControls.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestClips.h"  // tests/
#include "platform/vehicles/CarDashboard.h"
#include "platform/vehicles/Rocket.h"
#include "shared/Interfaces.h"

namespace {
// Records damage calls: hits and total grow with each call, while sender keeps just the latest
// source.
class DamageCounter : public Behaviour, public IDamageAbleItem {
public:
    TT_COMPONENT(DamageCounter)
    void ApplyDamage(const DamageData& d) override {
        ++hits;
        total += d.damage;
        sender = d.sender;
    }
    int hits = 0, total = 0;
    Ref<GameObject> sender;
};

// Stands in for the bike controller.
class BikeStub : public Behaviour, public IBikeRideControl {
public:
    // Holds a fixed speed and stores what it is told, so a test can see whether control was
    // granted and how often recovery was requested.
    TT_COMPONENT(BikeStub)
    void SetCanControl(bool on) override { canControl = on; }
    float CurrentBikeSpeed() const override { return 7.4f; }
    void RecoverFromCrash() override { ++recoveries; }
    bool canControl = false;
    int recoveries = 0;
};
}  // namespace

using TankTest = ControlScene;

TEST_F(TankTest, EnteringHandsOverDriveTurretAndGunAndLeavingTakesThemBack) {
    TankEnterExit* te = MakeTank(Vector3(0, 0.1f, 0), 6);
    auto* drive = te->GetComponent<TankController>();
    auto* turret = te->GetComponentInChildren<TankTurretController>();
    // Switched off by hand so that the check after entering proves the entry enabled it.
    turret->SetEnabled(false);
    Phys(5);
    // The trigger is centred at (-3, 0.7, 0) and reaches up to y = 1.7, so this point is inside.
    PutWalker(Vector3(-3, 1, 0));
    EXPECT_EQ(gm->currentVehicleIndex, 6);
    EXPECT_TRUE(Shown(gm->tankEnterBtn));
    te->EnterInVehicle();
    EXPECT_EQ(gm->playerState, PlayerIn::DrivingTank);
    EXPECT_TRUE(drive->enabled() && drive->canControl && drive->engineRunning);
    EXPECT_TRUE(turret->enabled());
    // The turret must aim with the same camera object the player sees through.
    EXPECT_EQ(turret->camera(), gm->tankPlayerCamera.Get());
    EXPECT_EQ(gm->tankPlayerCamera->GetComponent<RTC_Camera>()->targetObject(), te->gameObject())
        << "the follow camera chases the tank";
    EXPECT_TRUE(te->weaponLauncher->OnActive);
    EXPECT_FALSE(te->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(Shown(gm->tankExitBtn));
    EXPECT_FALSE(Shown(gm->tankEnterBtn));

    // H is held for exactly one step and then released, so a single press has to be enough to
    // fire.
    Input::SetKey(KeyCode::H, true);
    Phys();
    Input::SetKey(KeyCode::H, false);
    EXPECT_NE(FindObjectOfType<Rocket>(), nullptr) << "H fires";

    te->ExitFromVehicle();
    EXPECT_EQ(gm->playerState, PlayerIn::Walking);
    // The three flags are joined with "or", so the check passes only when all of them are off.
    EXPECT_FALSE(drive->enabled() || drive->canControl || drive->engineRunning);
    EXPECT_FALSE(turret->enabled());
    EXPECT_FALSE(te->weaponLauncher->OnActive);
    EXPECT_TRUE(te->GetComponent<Rigidbody>()->isKinematic);
    // The exit point is the middle of the enter trigger, so one step is enough for the button to
    // return.
    Phys();
    EXPECT_TRUE(Shown(gm->tankEnterBtn)) << "the walker is back in the trigger";
}

TEST_F(TankTest, RammingATrafficCarDeals100PerCollisionWithTheSoundEachTime) {
    TankEnterExit* te = MakeTank(Vector3(0, 0.1f, 0), 0);
    auto* sound = te->gameObject()->AddComponent<AudioSource>();
    // Must not start by itself, since the test takes a playing sound as proof of a hit.
    sound->playOnAwake = false;
    sound->clip = ConstantClip(0.7f);
    te->explosionSound = Ref<AudioSource>(sound);
    Phys(3);
    // Entering also makes the tank's body dynamic. The walker isn't at the trigger; the call
    // doesn't need him there.
    te->EnterInVehicle();

    GameObject* trafficCar = GameObject::Create("TrafficCar");
    auto* item = trafficCar->AddComponent<DamageCounter>();
    auto* rb = trafficCar->AddComponent<Rigidbody>();
    rb->mass = 1000;
    // The tag and collider sit on this child, while the body and the damage receiver sit on its
    // parent. The ramming code must therefore find the receiver from the hit child, yet name the
    // child as sender.
    GameObject* shell = GameObject::Create("TrafficBody", trafficCar->transform());
    shell->tag = "TrafficCar";
    shell->AddComponent<BoxCollider>()->size = Vector3(1.8f, 1.2f, 4);
    // Has a body and a collider but neither the tag nor a damage receiver, for the counter-check
    // at the end.
    GameObject* plainBox = GameObject::Create("Crate");
    plainBox->AddComponent<Rigidbody>();
    plainBox->AddComponent<BoxCollider>();

    for (int hit = 1; hit <= 2; ++hit) {
        // Silences the previous run, so the sound heard later belongs to this collision.
        sound->Stop();
        rb->SetPosition(Vector3(0, 0.8f, 8));
        rb->SetVelocity(Vector3(0, 0, -12));
        // 40 steps are 0.8 s. At 12 units a second that allows 9.6 units of travel, enough to
        // reach the tank from z = 8.
        Phys(40);
        EXPECT_EQ(item->hits, hit);
        // One payment per collision, however many steps the contact lasts: 100 after the first
        // run, 200 after the second.
        EXPECT_EQ(item->total, 100 * hit);
        EXPECT_EQ(item->sender.Get(), shell) << "the hit object is the source";
        EXPECT_TRUE(sound->isPlaying());
        rb->SetPosition(Vector3(0, 0.8f, 30));  // away, so the next run is a new collision
        rb->SetVelocity(Vector3::zero());
        Phys(3);
    }
    EXPECT_EQ(log.Count("Give Damage To Traffic  TrafficBody"), 2);

    sound->Stop();
    // The same speed as the traffic car had, so the missing tag is the difference that matters and
    // not a weaker impact.
    plainBox->transform()->SetPosition(Vector3(0, 0.8f, 6));
    plainBox->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, -12));
    Phys(40);
    EXPECT_FALSE(sound->isPlaying()) << "only traffic cars count";
}

TEST_F(TankTest, ControlToggleStartsWithTouchButtonsAndFirstPressShowsTheWheel) {
    auto* controls = GameObject::Create("TankCanvas")->AddComponent<TankControls>();
    GameObject* wheel = GameObject::Create("SteeringWheel");
    GameObject* touch = GameObject::Create("TouchButtons");
    wheel->SetActive(false);
    controls->steeringWheel = Ref<GameObject>(wheel);
    controls->touchButtons = Ref<GameObject>(touch);
    EXPECT_FALSE(controls->useSteeringNow);
    // One method does both directions. The flag and the two objects change together, and the wheel
    // and the touch buttons are never shown at once.
    controls->ChangeControls();
    EXPECT_TRUE(controls->useSteeringNow);
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_FALSE(touch->activeSelf());
    controls->ChangeControls();
    EXPECT_FALSE(controls->useSteeringNow);
    EXPECT_FALSE(wheel->activeSelf());
    EXPECT_TRUE(touch->activeSelf());
}

TEST_F(TankTest, BikeIsLightAndFreeWhileRiddenAndHeavyAndDraggedWhenParked) {
    GameObject* bike = GameObject::Create("Bike");
    bike->transform()->SetPosition(Vector3(0, 0.6f, 0));
    auto* rb = bike->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    bike->AddComponent<BoxCollider>()->size = Vector3(0.5f, 1, 2);
    auto* stub = bike->AddComponent<BikeStub>();
    GameObject* enter = GameObject::Create("EnterPoint", bike->transform());
    enter->transform()->SetLocalPosition(Vector3(-1.5f, 0.4f, 0));
    auto* trigger = enter->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = Vector3(1.5f, 2, 2);
    auto* be = bike->AddComponent<BikeEnterExit>();
    be->enterPoint = Ref<GameObject>(enter);
    // Uses the enter object as the exit as well, so the rider gets off inside the trigger.
    be->exitPoint = Ref<Transform>(enter->transform());
    be->bikeController = Ref<Behaviour>(stub);
    be->myCarIndex = 5;
    GameObject* rider = GameObject::Create("Rider0", bike->transform());
    rider->SetActive(false);
    be->characters = {Ref<GameObject>(rider)};
    Phys(3);
    // The trigger is centred at (-1.5, 1, 0), exactly where the walker is put.
    PutWalker(Vector3(-1.5f, 1, 0));
    EXPECT_EQ(gm->currentVehicleIndex, 5);
    EXPECT_TRUE(Shown(gm->bikeEnterBtn));

    be->EnterInVehicle();
    // Riding needs a body that the controller can move; parked, the mass is a thousand times
    // larger and the drag is 200, so the bike is hard to push away.
    EXPECT_FLOAT_EQ(rb->mass, 200);
    EXPECT_FLOAT_EQ(rb->drag, 0);
    EXPECT_TRUE(stub->canControl);
    EXPECT_TRUE(rider->activeSelf());
    EXPECT_EQ(gm->playerState, PlayerIn::DrivingBike);
    EXPECT_FALSE(gm->tankPlayerCamera->GetComponent<RTC_Camera>()->hasTarget())
        << "the tank's camera has nothing of the bike to follow";
    be->ExitFromVehicle();
    // The count has to be exactly one: leaving asks for recovery once, even though this bike never
    // crashed.
    EXPECT_EQ(stub->recoveries, 1) << "a crashed bike is put back before the rider walks off";
    EXPECT_FLOAT_EQ(rb->mass, 200000);
    EXPECT_FLOAT_EQ(rb->drag, 200);
    EXPECT_FALSE(stub->canControl);
    EXPECT_FALSE(rider->activeSelf());
    EXPECT_EQ(gm->playerState, PlayerIn::Walking);
    // The speed is rounded to a whole number and padded to two digits: 7.4 gives "07". 123.6
    // rounds up to "124", which shows that longer numbers aren't cut.
    EXPECT_EQ(FormatVehicleSpeed(7.4f), "07");
    EXPECT_EQ(FormatVehicleSpeed(123.6f), "124");
}

TEST_F(TankTest, EngineButtonsSwapWithTheEngine) {
    GameObject* canvas = GameObject::Create("CarCanvas");
    // The canvas stays hidden until the player is in the car, so when its components first become
    // active there is a car with a stopped engine to read.
    canvas->SetActive(false);
    auto* dash = canvas->AddComponent<CarDashboard>();
    dash->controllerButtons = Ref<GameObject>(GameObject::Create("DrivingButtons", canvas->transform()));
    auto* engineButtons = canvas->AddComponent<EngineStartController>();
    engineButtons->carDashboardDisplay = Ref<CarDashboard>(dash);
    engineButtons->startEngine = Ref<GameObject>(GameObject::Create("Start", canvas->transform()));
    engineButtons->killEngine = Ref<GameObject>(GameObject::Create("Kill", canvas->transform()));
    CarEnterExit* ee = MakeCar("CarA", Vector3(0, 0.6f, 0), 0);
    auto* car = ee->GetComponent<CarController>();
    // Stopped before entering; the checks below show that getting in doesn't start this engine.
    car->KillEngine();
    Phys();
    ee->EnterInVehicle();
    canvas->SetActive(true);
    Phys();
    EXPECT_TRUE(engineButtons->startEngine->activeSelf());
    EXPECT_FALSE(engineButtons->killEngine->activeSelf());
    EXPECT_FALSE(dash->controllerButtons->activeSelf());
    // Must change the car and the display together: the engine runs, the driving buttons appear,
    // and the start button gives way to the kill button.
    engineButtons->StartCarEngine();
    EXPECT_TRUE(car->engineRunning);
    EXPECT_TRUE(dash->controllerButtons->activeSelf());
    EXPECT_TRUE(engineButtons->killEngine->activeSelf());
    EXPECT_FALSE(engineButtons->startEngine->activeSelf());
    engineButtons->KillCarEngine();
    EXPECT_FALSE(car->engineRunning);
    EXPECT_TRUE(engineButtons->startEngine->activeSelf());
}
