/*
 * Builds the drivable cars, the tank and their control canvases from the templates and checks that
 * they are fully wired, parked until entered, and able to drive without tipping over. A vehicle is
 * built, given two frames to start up, entered through its enter/exit component, driven by writing
 * to its controller, and left again. The driver figures have to follow: shown on entering, hidden
 * on leaving. The fixture supplies fresh physics and a flat ground to drive on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "content/VehicleTemplates.h"
#include "control/BikeEnterExit.h"
#include "control/CarEnterExit.h"
#include "control/DriverInCar.h"
#include "control/TankEnterExit.h"
#include "control/TankControls.h"
#include "control/VehicleComponents.h"
#include "gameplay/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/TankController.h"
#include "support/EngineFixture.h"

namespace {
class VehicleTemplatesTest : public EngineFixture {
protected:
    // Physics settings are shared, so they go back to their defaults before the system is made.
    // The ground is 1 thick with its centre at -0.5, which puts its surface at y = 0, and it
    // reaches 300 units to each side, far more than three seconds of driving need.
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::ResetSettings();
        physics = std::make_unique<PhysicsSystem>();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = Vector3(600, 1, 600);
    }
    void TearDown() override {
        physics.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<PhysicsSystem> physics;
};
}  // namespace

TEST_F(VehicleTemplatesTest, EveryCarIsParkedCompleteAndDrivable) {
    // Sets drop duplicates, so five entries at the end mean five different names and five
    // different masses.
    std::set<std::string> names;
    std::set<float> masses;
    for (int i = 0; i < kDrivableCarCount; ++i) {
        SCOPED_TRACE(DrivableCarName(i));
        // The slot number is offset by 10 from the car number, so car 2 must report 12; mixing up
        // the two arguments would show.
        GameObject* root = BuildDrivableCar(i, 10 + i);
        // Cars from earlier rounds stay in the scene, so they stand 12 units apart, and each
        // starts a little above the ground and settles on its wheels.
        root->transform()->SetPosition(Vector3(i * 12.0f, 1, 0));
        names.insert(root->name);
        auto* ee = root->GetComponent<CarEnterExit>();
        auto* car = root->GetComponent<CarController>();
        auto* body = root->GetComponent<Rigidbody>();
        // Stops here if a part is absent, since the lines below use these pointers unchecked.
        ASSERT_TRUE(ee && car && body && root->GetComponent<VehicleComponents>());
        masses.insert(body->mass);
        EXPECT_EQ(ee->myCarIndex, 10 + i);
        EXPECT_TRUE(ee->enterPoint && ee->exitPoint && ee->carBodyColliderObj && ee->driver);
        EXPECT_FALSE(car->enabled()) << "parked";
        EXPECT_TRUE(body->isKinematic);
        // The tag and layer are read after two frames, once the components have had time to start.
        Steps(2);
        EXPECT_EQ(ee->carBodyColliderObj->tag, "TrafficCar");
        EXPECT_EQ(ee->carBodyColliderObj->layer, CarEnterExit::trafficLayer);
        EXPECT_FALSE(root->GetComponent<VehicleComponents>()->headLights->activeSelf());

        ASSERT_EQ(ee->driver->drivers.size(), 5u) << "a driver per character";
        ee->EnterCar();
        // Without a spawner the first character drives.
        for (size_t d = 0; d < ee->driver->drivers.size(); ++d)
            EXPECT_EQ(ee->driver->drivers[d]->activeInHierarchy(), d == 0) << "driver " << d;
        // With input reading off, the throttle written here is what drives the car.
        car->useInput = false;
        car->throttleInput = 1;
        Simulate(3);
        EXPECT_GT(car->forwardSpeed(), 5);
        // The y of the up vector is the cosine of the tilt, so 0.97 allows a lean of about 14
        // degrees.
        EXPECT_GT(root->transform()->up().y, 0.97f) << "stands on its wheels";
        for (auto& w : car->wheels) EXPECT_TRUE(w->isGrounded());
        car->throttleInput = 0;
        ee->ExitCar();
        for (auto& d : ee->driver->drivers) EXPECT_FALSE(d->activeInHierarchy());
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(masses.size(), 5u) << "each car has its own tuning";
    // A number outside the range does not fail: the first car is built in its place and the bad
    // number is logged.
    EXPECT_EQ(BuildDrivableCar(9)->name, DrivableCarName(0));
    EXPECT_TRUE(log.Contains("No drivable car 9"));
}

TEST_F(VehicleTemplatesTest, TankIsParkedAndDrivesWithItsDriverAndSpeedReadout) {
    GameObject* root = BuildDrivableTank(6);
    root->transform()->SetPosition(Vector3(0, 0.2f, 0));
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The canvas is built before the tank is entered, because the checks below need a speed text
    // to be in place on the tank.
    BuildTankControls(GameObject::Create("TankCanvas")->transform(), gm, root);
    auto* te = root->GetComponent<TankEnterExit>();
    auto* drive = root->GetComponent<TankController>();
    ASSERT_TRUE(te && drive && te->weaponLauncher && te->explosionSound && te->tankSpeedText && te->driver);
    EXPECT_EQ(te->myCarIndex, 6);
    EXPECT_FALSE(drive->enabled());
    Steps(2);
    te->EnterCar();
    EXPECT_TRUE(te->driver->drivers.at(0)->activeInHierarchy()) << "in the hatch";
    drive->useInput = false;
    drive->driveInput = 1;
    Simulate(3);
    EXPECT_GT(drive->speed, 5);
    EXPECT_GT(root->transform()->up().y, 0.97f);
    // Formatting the current speed again gives the same text only if the readout kept up with the
    // tank. The check against "00" rules out a match that comes from a readout stuck at
    // standstill.
    EXPECT_EQ(te->tankSpeedText->text, FormatVehicleSpeed(drive->speedKmh()));
    EXPECT_NE(te->tankSpeedText->text, "00");
    te->ExitCar();
    EXPECT_FALSE(te->driver->drivers.at(0)->activeInHierarchy());
}

TEST_F(VehicleTemplatesTest, CarControlsStartWithTheEngineButtonAndTankControlsWithTouchButtons) {
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject* carCanvas = GameObject::Create("CarCanvas");
    BuildCarControls(carCanvas->transform(), gm);
    GameObject* tankCanvas = GameObject::Create("TankCanvas");
    // No tank is passed here: the canvas has to be buildable without one.
    BuildTankControls(tankCanvas->transform(), gm, nullptr);
    // The canvas is already active, so it goes off first to make the next call a real change of
    // state.
    carCanvas->SetActive(false);
    carCanvas->SetActive(true);  // entering a car shows the canvas
    Steps(1);
    EXPECT_FALSE(carCanvas->transform()->Find("DrivingButtons")->gameObject()->activeSelf());
    EXPECT_TRUE(carCanvas->transform()->Find("StartEngine")->gameObject()->activeSelf());
    auto* style = tankCanvas->GetComponent<TankControls>();
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->touchButtons->activeSelf());
    EXPECT_FALSE(style->steeringWheel->activeSelf());
}
