/*
 * Gives the control tests a live scene and the helpers to act in it. SetUp starts the engine
 * systems and wires a GameManager to a walker, hidden buttons and hidden cameras. A test then
 * builds vehicles with MakeCar or MakeTank, moves the walker into a trigger, advances time with
 * Phys and reads the outcome from gm and the buttons. Systems belong to the fixture, while the
 * engine sees input through a raw pointer, so TearDown has to unhook it before freeing it.
 */
#pragma once
// A gameplay-like scene in code: ground, physics, input, tweens, a gameplay manager with its
// vehicle buttons and a walking player, and builders for parked cars and a tank.
#include <memory>
#include <string>

#include "cameras/RTC_Camera.h"
#include "control/CarEnterExit.h"
#include "control/TankEnterExit.h"
#include "gameplay/GameManager.h"
#include "gameplay/LoadSelected.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarRig.h"
#include "platform/vehicles/RocketLauncher.h"
#include "platform/vehicles/TankController.h"
#include "platform/vehicles/TankRig.h"
#include "platform/vehicles/TankTurretController.h"
#include "support/EngineFixture.h"

class ControlScene : public EngineFixture {
protected:
    // Seconds per step, so Phys(100) covers 2 s of game time.
    static constexpr float kStep = 0.02f;  // one physics step per frame

    // The base SetUp runs first because the engine is needed right after it. "Here" is registered
    // and loaded before any object is created, so the objects go into a loaded scene.
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::Reset();
        Physics::ResetSettings();
        SceneManager::ClearRegistry();
        SceneManager::Register("Here", 0, [] {});
        engine->LoadFirstScene("Here");
        tweens = std::make_unique<TweenSystem>();
        input = std::make_unique<InputSystem>();
        // The engine gets a bare pointer and input keeps the ownership, so RemoveSystem must come
        // before the reset in TearDown.
        engine->AddSystem(input.get());
        physics = std::make_unique<PhysicsSystem>();

        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        // One unit thick and centred at y = -0.5, so the walkable surface lies exactly at y = 0.
        ground->AddComponent<BoxCollider>()->size = Vector3(400, 1, 400);

        walker = GameObject::Create("Walker");
        walker->tag = "HumanPlayer";
        walker->transform()->SetPosition(Vector3(40, 1, 0));
        // Kinematic, so gravity and contacts don't move the walker between two placements. He
        // starts 40 units out, clear of vehicles built near the origin.
        walker->AddComponent<Rigidbody>()->isKinematic = true;
        walker->AddComponent<CapsuleCollider>()->height = 1.8f;

        GameObject* walking = GameObject::Create("WalkingController");
        walking->AddComponent<LoadSelectedPlayer>()->SelectedPlayer = {Ref<GameObject>(walker)};
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->invPlayerContorller = Ref<GameObject>(walking);
        // Each button starts inactive, so a later Shown() proves that something switched it on.
        auto button = [](const char* name) {
            GameObject* b = GameObject::Create(name);
            b->SetActive(false);
            return Ref<GameObject>(b);
        };
        gm->carEnterBtn = button("CarEnter");
        gm->carExitBtn = button("CarExit");
        gm->tankEnterBtn = button("TankEnter");
        gm->tankExitBtn = button("TankExit");
        gm->bikeEnterBtn = button("BikeEnter");
        gm->bikeExitBtn = button("BikeExit");
        GameObject* carCam = GameObject::Create("CarCamera");
        carCam->AddComponent<CarCamera>();
        carCam->SetActive(false);
        gm->carPlayerCamera = Ref<GameObject>(carCam);
        GameObject* tankCam = GameObject::Create("TankCamera");
        tankCam->SetActive(false);
        GameObject::Create("Camera", tankCam->transform())->AddComponent<Camera>();
        tankCam->AddComponent<RTC_Camera>()->TPSAutoFocus = false;
        gm->tankPlayerCamera = Ref<GameObject>(tankCam);
    }
    // Runs against the order of SetUp: systems go before the engine that the base class shuts
    // down. Input and physics settings are static state and would otherwise leak into the next
    // test.
    void TearDown() override {
        physics.reset();
        engine->RemoveSystem(input.get());
        input.reset();
        Input::Reset();
        tweens.reset();
        EngineFixture::TearDown();
        Physics::ResetSettings();
    }

    void Phys(int n = 1) { Steps(n, kStep); }
    // Teleports, then runs one step so that trigger overlaps at the new place are noticed. Without
    // the step the buttons and the vehicle index would still reflect the old place.
    void PutWalker(Vector3 at) {
        walker->transform()->SetPosition(at);
        Phys();
    }
    // An empty reference counts as hidden. Only the object's own flag is read, so an inactive
    // parent goes unnoticed.
    bool Shown(const Ref<GameObject>& b) const { return b && b->activeSelf(); }

    // A parked car whose enter trigger is a 2 x 2 x 3 box on its left, exit point in its middle.
    CarEnterExit* MakeCar(const std::string& name, Vector3 at, int index, bool spawnableTraffic = false) {
        GameObject* root = GameObject::Create(name);
        root->transform()->SetPosition(at);
        CarController* car = AssembleCar(root, CarRigSpec{});
        // Input off, controller disabled and body kinematic make the car parked: it stays at the
        // given pose until something enters it.
        car->useInput = false;
        car->SetEnabled(false);
        root->GetComponent<Rigidbody>()->isKinematic = true;
        GameObject* enter = GameObject::Create("EnterPoint", root->transform());
        // With the 2 x 2 x 3 box this covers local x from -3 to -1 and z from -1.5 to 1.5. The
        // exit point shares the spot, so whoever gets out stands in the enter trigger again.
        enter->transform()->SetLocalPosition(Vector3(-2, 0.6f, 0));
        auto* trigger = enter->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vector3(2, 2, 3);
        GameObject* exit = GameObject::Create("ExitPoint", root->transform());
        exit->transform()->SetLocalPosition(Vector3(-2, 0.6f, 0));
        auto* ee = root->AddComponent<CarEnterExit>();
        ee->enterPoint = Ref<GameObject>(enter);
        ee->exitPoint = Ref<Transform>(exit->transform());
        // Relies on AssembleCar having made a child called "Body"; the result of Find is used
        // without a null check.
        ee->carBodyColliderObj = Ref<GameObject>(root->transform()->Find("Body")->gameObject());
        ee->myCarIndex = index;
        ee->ifItIsSpawnAbleTrafficCar = spawnableTraffic;
        return ee;
    }

    // Same parked state as MakeCar, but the trigger sits 3 units to the left, covering local x
    // from -4 to -2. The turret is left as assembled, so a test that cares about its state sets it
    // itself.
    TankEnterExit* MakeTank(Vector3 at, int index) {
        GameObject* root = GameObject::Create("Tank");
        root->transform()->SetPosition(at);
        TankController* drive = AssembleTank(root, TankRigSpec{});
        drive->useInput = false;
        drive->SetEnabled(false);
        root->GetComponent<Rigidbody>()->isKinematic = true;
        GameObject* enter = GameObject::Create("EnterPoint", root->transform());
        enter->transform()->SetLocalPosition(Vector3(-3, 0.6f, 0));
        auto* trigger = enter->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vector3(2, 2, 3);
        GameObject* exit = GameObject::Create("ExitPoint", root->transform());
        exit->transform()->SetLocalPosition(Vector3(-3, 0.6f, 0));
        auto* te = root->AddComponent<TankEnterExit>();
        te->enterPoint = Ref<GameObject>(enter);
        te->exitPoint = Ref<Transform>(exit->transform());
        te->weaponLauncher = Ref<RocketLauncher>(root->GetComponent<RocketLauncher>());
        te->myCarIndex = index;
        return te;
    }

    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsSystem> physics;
    // Both point at scene objects the fixture doesn't own; they are set in SetUp and must not be
    // used once TearDown has begun.
    GameObject* walker = nullptr;
    GameManager* gm = nullptr;
};
