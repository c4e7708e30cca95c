/*
 * Plays the open world by feeding gamepad events to Input and reading what they do: distance
 * covered, held keys, player state, launcher state. One long test walks, drives a car, rides a
 * bike and drives a tank in the same scene, so a leg has to release its controls and leave its
 * vehicle before the next one starts. The fixture creates the systems, loads the real gameplay
 * scene and lets it run for a second before the test takes hold of the GameManager.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bike/TorvaneBikeController.h"
#include "content/GameplayScenes.h"
#include "content/VehicleTemplates.h"
#include "control/BikeEnterExit.h"
#include "control/CarEnterExit.h"
#include "control/TankEnterExit.h"
#include "gameplay/GameManager.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/LoadSelected.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/GameData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/vehicles/RocketLauncher.h"
#include "support/EngineFixture.h"
#include "support/PadEvents.h"

namespace {
// The open world, played with nothing but a gamepad.
class PadControlsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        physics = std::make_unique<PhysicsSystem>();
        tweens = std::make_unique<TweenSystem>();
        input = std::make_unique<InputSystem>();
        // The engine gets a raw pointer while the fixture keeps ownership, so the input system has
        // to outlive the engine's use of it.
        engine->AddSystem(input.get());
        // Preferences and the scene registry are shared between tests; both are emptied before the
        // load so that nothing saved or registered earlier decides what is built.
        PlayerPrefs::Reset();
        GameData::SetRoot(TT_SHIPPED_DATA_DIR);
        SceneManager::ClearRegistry();
        SceneManager::Register("OpenWorld", 0, [] { BuildGameplayScene(Modes::OpenWorld); });
        ASSERT_TRUE(engine->LoadFirstScene("OpenWorld"));
        Simulate(1);
        gm = GameManager::Instance.Get();
        ASSERT_NE(gm, nullptr);
    }
    // The engine shuts down first, while the systems it may still call exist; then they go in the
    // reverse order of their creation. Resetting Input drops any axis or button that a failed test
    // left held.
    void TearDown() override {
        Input::Reset();
        NavMesh::Clear();
        engine->Shutdown();
        input.reset();
        tweens.reset();
        physics.reset();
        EngineFixture::TearDown();
        PlayerPrefs::Reset();
        SceneManager::ClearRegistry();
    }
    // How far `go` travels while the pad holds `axis` at `value` for two seconds.
    float Travel(GameObject* go, int axis, float value) {
        // The result is the straight line from start to end, not the path length, and it includes
        // the half second of coasting after the axis is back at 0. A vehicle that circles would
        // score low.
        const Vector3 from = go->transform()->position();
        Input::FeedEvent(PadAxis(axis, value));
        Simulate(2);
        Input::FeedEvent(PadAxis(axis, 0));
        Simulate(0.5f);
        return Vector3::Distance(from, go->transform()->position());
    }
    // Cars take the indices below kDrivableCarCount, the bike has kDrivableCarCount itself and the
    // tank the one after it.
    GameObject* Vehicle(int index) { return LoadSelectedCar::Instance->SpawnCar(index); }

    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<InputSystem> input;
    GameManager* gm = nullptr;
};

TEST_F(PadControlsTest, EveryControlSetIsPlayableWithAPad) {
    // Walking: the left stick walks, A jumps, the right trigger fires.
    GameObject* walker = HumanSpawner::Instance->activePlayer.Get();
    ASSERT_NE(walker, nullptr);
    // SDL's vertical stick axis is negative upwards, so -1 means pushed fully forward.
    EXPECT_GT(Travel(walker, SDL_CONTROLLER_AXIS_LEFTY, -1), 1.5f);
    Input::FeedEvent(PadButton(SDL_CONTROLLER_BUTTON_A, true));
    Input::FeedEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1));
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    Input::FeedEvent(PadButton(SDL_CONTROLLER_BUTTON_A, false));
    Input::FeedEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    Simulate(0.5f);

    // Car: the right trigger is the throttle.
    GameObject* car = Vehicle(0);
    // The half turn points the car towards negative z, and the fixed spot keeps the measured
    // distance independent of where the car was spawned.
    PlaceAtRest(*car, {-3, 0.6f, -25}, Quaternion::Euler(0, 180, 0));  // on an open road
    car->GetComponent<CarEnterExit>()->EnterInVehicle();
    Simulate(0.5f);
    ASSERT_EQ(gm->playerState, PlayerIn::DrivingCar);
    EXPECT_GT(Travel(car, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1), 3.0f);
    car->GetComponent<CarEnterExit>()->ExitFromVehicle();
    Simulate(0.5f);

    // Bike: its own layout, right trigger throttle; the walker's A no longer jumps.
    GameObject* bike = Vehicle(kDrivableCarCount);
    bike->GetComponent<BikeEnterExit>()->EnterInVehicle();
    Simulate(0.5f);
    ASSERT_EQ(gm->playerState, PlayerIn::DrivingBike);
    EXPECT_GT(Travel(bike, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1), 3.0f);
    Input::FeedEvent(PadButton(SDL_CONTROLLER_BUTTON_A, true));
    // A is still held during this frame, so a released Space shows that the layout has changed
    // with the vehicle, not that the button was let go.
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Input::FeedEvent(PadButton(SDL_CONTROLLER_BUTTON_A, false));
    bike->GetComponent<BikeEnterExit>()->ExitFromVehicle();
    Simulate(0.5f);

    // Tank: the left stick drives, the right trigger fires a rocket.
    GameObject* tank = Vehicle(kDrivableCarCount + 1);
    tank->GetComponent<TankEnterExit>()->EnterInVehicle();
    Simulate(0.5f);
    ASSERT_EQ(gm->playerState, PlayerIn::DrivingTank);
    EXPECT_GT(Travel(tank, SDL_CONTROLLER_AXIS_LEFTY, -1), 3.0f);
    auto* launcher = tank->GetComponent<RocketLauncher>();
    // Without this check the final one could pass on a launcher that had never been loaded.
    ASSERT_TRUE(launcher->ready());
    Input::FeedEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1));
    Steps(3);
    EXPECT_FALSE(launcher->ready());
}
}  // namespace
