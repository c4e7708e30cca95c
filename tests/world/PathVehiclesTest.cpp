#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bike/VehicleVisualController.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "world/FakeCarSpawner.h"
#include "world/PathFollowerVehicleWithDrift.h"
#include "world/TransformCarControllerWithPathFollower.h"
#include "world/Waypoint.h"

namespace {
class PathVehicles : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmptyScene();
        input = std::make_unique<InputSystem>();
        // The engine is given a plain pointer while the fixture keeps ownership, so the system has
        // to be removed from the engine before it is destroyed.
        engine->AddSystem(input.get());
    }
    // The order matters: physics goes while the engine still exists, and the input system leaves
    // the engine before being freed. The time scale is static, so it is restored here in case a
    // test ends while paused. Resetting physics does nothing for the fixtures that never created
    // it.
    void TearDown() override {
        Time::timeScale = 1;
        physics.reset();
        engine->RemoveSystem(input.get());
        input.reset();
        Input::Reset();
        EngineFixture::TearDown();
        Physics::ResetSettings();
    }
    // A straight road along +z from the origin; its right is +x.
    static PathCreator* Road() {
        auto* path = GameObject::Create("Road")->AddComponent<PathCreator>();
        PathSettings s;
        s.curve = PathCurve::Linear;
        path->SetPoints({{0, 0, 0}, {0, 0, 500}}, s);
        return path;
    }
    template <class T>
    static T* OnRoad(PathCreator* road, Vector3 at = {0, 0, 10}) {
        // The car is placed first and the component is disabled while it receives its road,
        // because enabling it is what works out the distance and lane offset from the car's
        // position. Enabled without a road, it would have nothing to measure against.
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition(at);
        auto* f = car->AddComponent<T>();
        f->SetEnabled(false);
        f->pathCreator = Ref<PathCreator>(road);
        f->SetEnabled(true);
        return f;
    }
    static void Axes(float h, float v) {
        // The overrides stay in force until changed, so one call covers all the frames simulated
        // after it.
        Input::SetAxisOverride("Horizontal", h);
        Input::SetAxisOverride("Vertical", v);
    }
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsSystem> physics;
};

TEST_F(PathVehicles, FullSteeringStopsAtTheLaneEdgeForEveryOffsetVariant) {
    PathCreator* road = Road();
    PathFollowerWithOffset* cars[] = {OnRoad<PathFollowerWithOffset>(road), OnRoad<PathFollowerVehicle>(road),
                                      OnRoad<PathFollowerVehicleWithDrift>(road)};
    for (float h : {1.0f, -1.0f}) {
        Axes(h, 0);
        // Four seconds are enough for the second pass as well, where the cars have to cross the
        // whole lane from +3 to -3.
        Simulate(4);
        for (PathFollowerWithOffset* car : cars) {
            SCOPED_TRACE(car->TypeName());
            EXPECT_FLOAT_EQ(car->targetOffset, 3 * h);
            EXPECT_NEAR(car->currentOffset, 3 * h, 1e-3f);
            // Standing or crawling, nothing drifts: the car itself is at the edge.
            EXPECT_NEAR(car->transform()->position().x, 3 * h, 1e-3f);
        }
    }
}

TEST_F(PathVehicles, TheDrivenCarSpeedsUpToItsTopBrakesToAStopAndRollsToAStopWhenLetGo) {
    PathFollowerVehicle* car = OnRoad<PathFollowerVehicle>(Road());
    EXPECT_EQ(car->forwardSpeed, 0);
    Axes(0, 1);
    Simulate(3);
    // Exact equality works because the speed is held at the top value instead of hovering around
    // it.
    EXPECT_FLOAT_EQ(car->forwardSpeed, car->maxSpeed);
    Axes(0, 0);
    Simulate(1);
    // Coasting (the pedal's axis eases off over its first third of a second).
    EXPECT_LT(car->forwardSpeed, car->maxSpeed - 1);
    // One second of coasting can cost at most naturalDeceleration x 1 s. The pedal easing off only
    // makes the loss smaller, so this is a lower bound, with 0.01 for rounding.
    EXPECT_GE(car->forwardSpeed, car->maxSpeed - car->naturalDeceleration - 0.01f);
    Axes(0, -1);
    Simulate(2);
    EXPECT_EQ(car->forwardSpeed, 0);
    const float z = car->transform()->position().z;
    // The brake is still held for this second, so an unmoved position shows that braking doesn't
    // turn into reverse.
    Simulate(1);
    EXPECT_FLOAT_EQ(car->transform()->position().z, z);  // no creeping back
}

TEST_F(PathVehicles, SteeringHardAtSpeedThrowsTheDriftingCarOutOfItsLineAndItRecovers) {
    auto* car = OnRoad<PathFollowerVehicleWithDrift>(Road());
    // The car gets up to speed before it steers, because a standing or crawling car doesn't drift.
    Axes(0, 1);
    Simulate(3);
    Axes(1, 1);
    Simulate(4);
    EXPECT_NEAR(car->driftOffset, car->driftInfluence, 0.05f);
    EXPECT_GT(car->transform()->position().x, car->laneWidth + 1.5f);  // lane edge plus the slide
    // The nose follows the slide.
    EXPECT_NEAR(car->lookAngle, 10 * car->driftOffset, 0.5f);
    Axes(0.5f, 1);  // under the threshold
    // Throttle and some steering stay on, so the recovery comes from steering less, not from
    // slowing down.
    Simulate(3);
    EXPECT_LT(car->driftOffset, 0.01f);
}

TEST_F(PathVehicles, ACarHandedOverBesideTheLaneDrivesOnFromThere) {
    PathCreator* road = Road();
    auto* near = OnRoad<PathFollowerVehicle>(road, {1.5f, 0, 80});
    auto* far = OnRoad<PathFollowerWithOffset>(road, {-9, 0, 120});
    // No frame has run yet: these values come from enabling the component in OnRoad.
    EXPECT_NEAR(near->distanceTravelled, 80, 0.01f);
    EXPECT_NEAR(near->currentOffset, 1.5f, 0.01f);
    EXPECT_NEAR(far->distanceTravelled, 120, 0.01f);
    // The car stood 9 to the left, but the offset is limited to the lane's half width of 3.
    EXPECT_FLOAT_EQ(far->currentOffset, -3);  // within the lane
    Step();
    // The car starts with no speed, so its first frame must keep it where it was handed over and
    // not pull it to the start or the centre of the road.
    EXPECT_NEAR(near->transform()->position().z, 80, 0.01f);
    EXPECT_NEAR(near->transform()->position().x, 1.5f, 0.01f);
}

TEST_F(PathVehicles, PausedFramesMoveNothingAndLeaveNoNaN) {
    PathCreator* road = Road();
    auto* car = OnRoad<PathFollowerVehicle>(road);
    auto* visuals = car->gameObject()->AddComponent<VehicleVisualController>();
    visuals->vehicleController = Ref<PathFollowerVehicle>(car);
    visuals->body = Ref<Transform>(GameObject::Create("Body", car->transform())->transform());
    Axes(1, 1);
    Simulate(1);
    const Vector3 at = car->transform()->position();
    const Vector3 bodyAt = visuals->body->localPosition();
    Time::timeScale = 0;
    // Simulate counts unscaled time, so 30 frames still run here, each with a scaled frame time of
    // zero. A division by that time would produce infinity or NaN.
    Simulate(0.5f);
    EXPECT_EQ(car->transform()->position(), at);
    EXPECT_EQ(visuals->body->localPosition(), bodyAt);
    Time::timeScale = 1;
    // One running frame after the pause lets a value spoiled during it spread to the fields
    // checked next.
    Step();
    for (float f : {visuals->currentPitch, visuals->currentRoll, visuals->suspensionOffset, car->currentOffset})
        EXPECT_TRUE(std::isfinite(f));
    EXPECT_TRUE(std::isfinite(visuals->body->localRotation().w));
}

class Visuals : public PathVehicles {
protected:
    void SetUp() override {
        PathVehicles::SetUp();
        car = OnRoad<PathFollowerVehicle>(Road());
        body = GameObject::Create("Body", car->transform())->transform();
        // A rest height other than zero lets the tests tell a body that keeps its place from one
        // that is reset to the origin.
        body->SetLocalPosition(Vector3(0, 0.3f, 0));
        wheel = GameObject::Create("Wheel", car->transform())->transform();
        visuals = car->gameObject()->AddComponent<VehicleVisualController>();
        visuals->vehicleController = Ref<PathFollowerVehicle>(car);
        visuals->body = Ref<Transform>(body);
        visuals->frontWheels = {Ref<Transform>(wheel)};
    }
    PathFollowerVehicle* car = nullptr;
    Transform *body = nullptr, *wheel = nullptr;
    VehicleVisualController* visuals = nullptr;
};

TEST_F(Visuals, AtRestTheBodyStaysLevelAndStillWhateverTheSteering) {
    // Full steering with no throttle: lean must depend on speed as well as steering, so a standing
    // car shows none.
    Axes(1, 0);
    Simulate(2);
    EXPECT_EQ(car->forwardSpeed, 0);
    EXPECT_NEAR(visuals->currentPitch, 0, 1e-5f);
    EXPECT_NEAR(visuals->currentRoll, 0, 1e-5f);
    EXPECT_LT(Quaternion::Angle(body->localRotation(), Quaternion::identity()), 1e-3f);
    EXPECT_TRUE(Vector3::Approximately(body->localPosition(), Vector3(0, 0.3f, 0), 1e-5f));
    EXPECT_LT(Quaternion::Angle(wheel->localRotation(), Quaternion::identity()), 1e-3f);
}

TEST_F(Visuals, TheNoseLiftsUnderPowerDipsUnderBrakesAndTheWheelsTurnWithTheSpeed) {
    Axes(0, 1);
    Simulate(0.8f);
    // Negative pitch is nose up and positive is nose down, hence the opposite signs under power
    // and under braking.
    EXPECT_LT(visuals->currentPitch, -2);
    EXPECT_GT(Quaternion::Angle(wheel->localRotation(), Quaternion::identity()), 1);
    // More time under power builds up speed, so that the short braking that follows has something
    // to slow down.
    Simulate(1.5f);
    Axes(0, -1);
    Simulate(0.4f);
    EXPECT_GT(visuals->currentPitch, 2);
    // Steering at speed rolls the body away from the turn.
    Axes(1, 1);
    Simulate(1.5f);
    // Steering right gives a negative roll.
    EXPECT_LT(visuals->currentRoll, -2);
}

class HeavyCar : public PathVehicles {
protected:
    void SetUp() override {
        PathVehicles::SetUp();
        physics = std::make_unique<PhysicsSystem>();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        // The top of the ground lies at y = 0, and its 1000 length reaches from z = -500 to 500,
        // under the whole road.
        ground->AddComponent<BoxCollider>()->size = Vector3(100, 1, 1000);
    }
    // A car whose wheel points stand exactly the rest length above the ground.
    TransformCarControllerWithPathFollower* Car(PathCreator* road) {
        GameObject* root = GameObject::Create("Heavy");
        root->layer = 2;
        // The wheel points have y = 0 in the root's space, so a root at 0.5 puts them 0.5 above
        // the ground, the spring length the first test expects.
        root->transform()->SetPosition(Vector3(0, 0.5f, 10));
        auto* body = root->AddComponent<Rigidbody>();
        body->mass = 1500;
        body->useGravity = false;
        auto* shell = GameObject::Create("Shell", root->transform());
        shell->layer = 2;
        shell->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
        // The shell's centre is at height 1.0 and its half height is 0.4, so the collider clears
        // the ground by 0.6 and doesn't carry the car itself.
        shell->AddComponent<BoxCollider>()->size = Vector3(1.8f, 0.8f, 4);
        auto* c = root->AddComponent<TransformCarControllerWithPathFollower>();
        c->pathCreator = Ref<PathCreator>(road);
        c->forwardSpeed = 10;
        c->wheelPoints = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        c->carModel = Ref<Transform>(GameObject::Create("Model", root->transform())->transform());
        return c;
    }
};

TEST_F(HeavyCar, TheFirstContactOfTheSpringsGivesNoKick) {
    // The path runs at the height the car rests at, so only the springs act vertically.
    auto* road = GameObject::Create("Road")->AddComponent<PathCreator>();
    PathSettings s;
    s.curve = PathCurve::Linear;
    road->SetPoints({{0, 0.5f, 0}, {0, 0.5f, 500}}, s);
    TransformCarControllerWithPathFollower* car = Car(road);
    Steps(1, Time::fixedDeltaTime);
    Steps(1, Time::fixedDeltaTime);
    // Seeded with 0 the damper would push 37.5 kN down on the first step (-0.5 m/s).
    EXPECT_NEAR(car->GetComponent<Rigidbody>()->velocity().y, 0, 0.05f);
    for (float length : car->lastSpringLengths) EXPECT_NEAR(length, 0.5f, 0.01f);
}

TEST_F(HeavyCar, FullSteeringStopsTwoMetresOutAndTheModelLeansIntoIt) {
    TransformCarControllerWithPathFollower* car = Car(Road());
    Axes(1, 0);
    Simulate(3, Time::fixedDeltaTime);
    EXPECT_FLOAT_EQ(car->targetLaneOffset, 2);
    EXPECT_NEAR(car->currentLaneOffset, 2, 1e-3f);
    EXPECT_NEAR(car->transform()->position().x, 2, 0.05f);
    // Euler angles are read back between 0 and 360, so a lean of -5 degrees, for example, would
    // appear as 355.
    EXPECT_NEAR(car->carModel->localEulerAngles().z, 360 - car->maxTiltAngle, 0.1f);
    Axes(-1, 0);
    // The car now has to cross from +2 to -2, which shows that the limit holds on both sides.
    Simulate(3, Time::fixedDeltaTime);
    EXPECT_NEAR(car->currentLaneOffset, -2, 1e-3f);
    EXPECT_GT(car->progress, 0);
}

TEST_F(PathVehicles, TheStandInGivesWayToTheRealCarAndRouteMarkersHide) {
    GameObject* fake = GameObject::Create("Fake");
    fake->transform()->SetPositionAndRotation(Vector3(4, 0.5f, 7), Quaternion::Euler(0, 75, 0));
    GameObject* real = GameObject::Create("Real");
    // The real car starts hidden at another place, so both its activation and its new pose must
    // come from the swap.
    real->SetActive(false);
    auto* swap = fake->AddComponent<FakeCarSpawner>();
    swap->carAgainstThisModel = Ref<GameObject>(real);
    swap->SetCarPositionAgainstFakeCar();
    EXPECT_FALSE(fake->activeSelf());
    EXPECT_TRUE(real->activeSelf());
    EXPECT_EQ(real->transform()->position(), Vector3(4, 0.5f, 7));
    // Rotations are compared by the angle between them, since a copied quaternion may differ by
    // rounding.
    EXPECT_LT(Quaternion::Angle(real->transform()->rotation(), Quaternion::Euler(0, 75, 0)), 0.01f);

    GameObject* marker = CreatePrimitive(PrimitiveType::Cone, "Waypoint", nullptr);
    marker->AddComponent<Waypoint>();
    // The marker is visible when created; the frame gives its component the chance to switch the
    // renderer off.
    Step();
    EXPECT_FALSE(marker->GetComponent<MeshRenderer>()->enabled());
}
}  // namespace
