/*
 * Drives a car through a simulated scene and checks the outcome: speed, heading, wheel torques,
 * engine sound, lamps and chase camera. A test builds the car with MakeCar, writes inputs such as
 * throttleInput, then lets time pass with Simulate for seconds or Step for one frame. An input
 * stays as written until the test changes it, so a pedal pressed once is still held through later
 * Simulate calls. Stops and transports go through the static CarSceneManager calls, which act on
 * the same car.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestClips.h"  // tests/
#include "platform/core/Time.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarRig.h"
#include "platform/vehicles/CarSceneManager.h"
#include "platform/render/Camera.h"

namespace {
class CarTest : public VehicleScene {
protected:
    // The ground's top face is at y = 0, so the car is created a little above it. Tests that
    // measure driving or steering mostly simulate half a second or more first, to let it drop and
    // settle.
    CarController* MakeCar(Vector3 at = Vector3(0, 0.8f, 0)) {
        GameObject* root = GameObject::Create("Car");
        root->transform()->SetPosition(at);
        CarController* car = AssembleCar(root, CarRigSpec{});
        // Tests write throttleInput and steerInput directly; the player axes test switches this
        // back on.
        car->useInput = false;
        return car;
    }
};
}  // namespace

TEST_F(CarTest, AcceleratesBrakesToAStopAndThenReverses) {
    CarController* car = MakeCar();
    Simulate(1);
    car->throttleInput = 1;
    Simulate(4);
    // Kept because the braking limit further down scales with the speed actually reached.
    const float fast = car->forwardSpeed();
    EXPECT_GT(fast, 9) << "four seconds of full throttle";
    EXPECT_GT(car->transform()->position().z, 15);
    // The drift allowance grows with distance: after 20 m the car may be 0.6 m off the line.
    EXPECT_LT(std::fabs(car->transform()->position().x), 0.03f * car->transform()->position().z)
        << "no steering, straight line";
    EXPECT_GT(car->transform()->up().y, 0.98f);

    car->throttleInput = -1;  // first the brakes
    float stoppedAfter = -1;
    // A stop has 600 steps, ten seconds at 60 a second, to happen. The -1 means "not stopped yet",
    // so the loop ends at the first step below 0.5, and a car that keeps rolling fails the
    // assertion instead of hanging the test.
    for (int i = 0; i < 600 && stoppedAfter < 0; ++i) {
        Step();
        if (car->forwardSpeed() < 0.5f) stoppedAfter = i / 60.0f;
        // The first two steps are left out so the drive torque has time to drop. Near standstill
        // the check ends too, since the same pedal then starts to drive the car backwards.
        if (i >= 2 && car->forwardSpeed() > 1) {
            EXPECT_EQ(car->wheels[2]->motorTorque, 0) << "no drive while braking";
        }
    }
    ASSERT_GE(stoppedAfter, 0) << "the brakes stop the car";
    // A steady 4 m/s^2 needs fast / 4 seconds: from 12 m/s the car must stop in under 3 s.
    EXPECT_LT(stoppedAfter, fast / 4) << "braking beats 4 m/s^2";
    Simulate(3);  // still holding the pedal: now it reverses
    EXPECT_LT(car->forwardSpeed(), -2);
    EXPECT_LE(car->speed(), car->settings.maxReverseSpeed + 3);
}

TEST_F(CarTest, SteeringNarrowsWithSpeed) {
    CarController* car = MakeCar();
    Simulate(0.5f);
    car->steerInput = 1;
    Simulate(1);
    EXPECT_NEAR(car->steerAngle(), car->settings.maxSteerAngle, 0.5f) << "full lock at a standstill";
    car->steerInput = 0;
    car->throttleInput = 1;
    // The top speed has to lie well above the 70 that the loop below waits for.
    car->settings.maxSpeed = 400;  // keep pulling
    // The step limit turns a car that is too slow into a failed assertion rather than an endless
    // loop.
    for (int i = 0; i < 2000 && car->speed() < 70; ++i) Step();
    ASSERT_GE(car->speed(), 70);
    const float headingBefore = car->transform()->forward().x;
    car->steerInput = 1;
    Simulate(0.5f);
    // At this speed the angle must lie strictly between the two locks. With a full lock of 30
    // degrees, for example, it has to be under 18 yet still above highSpeedSteerAngle.
    EXPECT_LT(car->steerAngle(), car->settings.maxSteerAngle * 0.6f);
    EXPECT_GT(car->steerAngle(), car->settings.highSpeedSteerAngle);
    // The car starts out facing +z, so a growing x in its forward vector is a turn to the right;
    // 0.05 is about three degrees.
    EXPECT_GT(car->transform()->forward().x, headingBefore + 0.05f) << "positive steering turns right";
}

TEST_F(CarTest, DeadEngineGivesNoDriveUntilRestarted) {
    CarController* car = MakeCar();
    auto* hum = car->gameObject()->AddComponent<AudioSource>();
    // With this off, a playing source can be put down to the car and not to the source starting
    // itself.
    hum->playOnAwake = false;
    hum->clip = ConstantClip(1.0f, 22050, 0.3f);
    car->engineSound = Ref<AudioSource>(hum);
    // The held throttle must not revive the engine in the first half. The second half turns this
    // on with the same pedal position, so the flag alone makes the difference.
    car->startOnThrottle = false;
    Simulate(0.5f);
    EXPECT_TRUE(hum->isPlaying());
    car->KillEngine();
    car->throttleInput = 1;
    Simulate(2);
    EXPECT_LT(car->speed(), 1);
    EXPECT_FALSE(hum->isPlaying()) << "a dead engine is silent";
    car->startOnThrottle = true;
    car->throttleInput = 1;
    Simulate(2);
    EXPECT_TRUE(car->engineRunning);
    EXPECT_GT(car->forwardSpeed(), 4);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_GT(hum->pitch, 0.8f) << "pitched up with speed and throttle";
}

TEST_F(CarTest, PlayerAxesAndSpaceDriveTheCar) {
    CarController* car = MakeCar();
    car->useInput = true;
    Simulate(0.5f);
    Input::SetAxisOverride("Vertical", 1);
    Input::SetAxisOverride("Horizontal", -1);
    Simulate(2);
    EXPECT_GT(car->forwardSpeed(), 3);
    EXPECT_LT(car->steerAngle(), -5) << "left";
    // Left in place, the overrides would keep throttle and steering applied during the hand brake
    // check.
    Input::ClearAxisOverrides();
    Input::SetKey(KeyCode::Space, true);
    Step();
    Step();
    // Wheels 2 and 3 are the rear pair, which take the hand brake and lose their drive; wheel 0 is
    // at the front and has to stay below that torque.
    EXPECT_EQ(car->wheels[2]->brakeTorque, car->settings.handBrakeTorque);
    EXPECT_EQ(car->wheels[3]->motorTorque, 0);
    EXPECT_LT(car->wheels[0]->brakeTorque, car->settings.handBrakeTorque) << "the hand brake holds the rear only";
}

TEST_F(CarTest, StopCarWithinBlendsVelocityToZeroAndBrakesTo3000) {
    CarController* car = MakeCar();
    Simulate(0.5f);
    car->throttleInput = 1;
    Simulate(4);
    const float start = car->forwardSpeed();
    ASSERT_GT(start, 9);

    // The throttle stays at 1 from here to the end, so the stop has to win against a pressed
    // pedal.
    CarSceneManager::StopCarWithin(car, 2);
    EXPECT_TRUE(car->isStopping());
    Simulate(1);
    // One of the two seconds has passed, so half the speed is left: from 12 m/s about 6, give or
    // take 1.2.
    EXPECT_NEAR(car->forwardSpeed(), start * 0.5f, start * 0.1f) << "half way, half the speed";
    // Brake torque rises over the same two seconds, so half way it is near 1500.
    EXPECT_NEAR(car->wheels[0]->brakeTorque, 0.5f * 3000, 200);
    // Brings the total to 2.05 s, just past the end of the blend, so that rounding in the step
    // count cannot leave it unfinished.
    Simulate(1.05f);
    EXPECT_LT(car->body()->velocity().magnitude(), 0.1f);
    for (auto& w : car->wheels) EXPECT_FLOAT_EQ(w->brakeTorque, 3000);
    EXPECT_EQ(car->wheels[2]->motorTorque, 0);
    Vector3 held = car->transform()->position();
    Simulate(2);  // the throttle is still pressed
    EXPECT_LT(Vector3::Distance(held, car->transform()->position()), 0.1f) << "the car stays stopped";
}

TEST_F(CarTest, StopWithoutACarIsLoggedNotACrash) {
    // The null car has to end in a log line; getting as far as the check shows that the call
    // returned.
    CarSceneManager::StopCarWithin(nullptr, 2);
    EXPECT_TRUE(log.Contains("StopCarWithin: no car"));
}

TEST_F(CarTest, TransportPutsTheCarThereAtRest) {
    CarController* car = MakeCar();
    car->throttleInput = 1;
    Simulate(2);
    CarSceneManager::Transport(car, Vector3(50, 1, 50), Quaternion::Euler(0, 90, 0));
    // No time passes between the call and these checks, so pose and velocity must be set at once.
    // The 90 degree yaw turns the car from +z to +x, hence a forward x near 1.
    EXPECT_TRUE(Vector3::Approximately(car->transform()->position(), Vector3(50, 1, 50), 1e-3f));
    EXPECT_LT(car->body()->velocity().magnitude(), 1e-3f);
    EXPECT_GT(car->transform()->forward().x, 0.99f);
}

TEST_F(CarTest, BrakeLightsLightWhileBraking) {
    CarController* car = MakeCar();
    GameObject* lamps = GameObject::Create("BrakeLights", car->transform());
    car->brakeLights = Ref<GameObject>(lamps);
    car->throttleInput = 1;
    Simulate(2);
    EXPECT_FALSE(lamps->activeSelf());
    // The car is still rolling forward, so a negative throttle means braking here and not reverse.
    car->throttleInput = -1;
    Step();
    Step();
    EXPECT_TRUE(lamps->activeSelf());
}

TEST_F(CarTest, ChaseCameraSitsBehindAndWidensWithSpeed) {
    CarController* car = MakeCar();
    GameObject* camObj = GameObject::Create("CarCamera");
    auto* cam = camObj->AddComponent<Camera>();
    auto* chase = camObj->AddComponent<CarCamera>();
    chase->fullFovSpeed = 60;  // reached well inside the test ground
    // Checked before a target is set: being enabled is enough to become the active camera.
    EXPECT_EQ(CarSceneManager::activePlayerCamera(), chase) << "an enabled camera is the active one";
    chase->SetTarget(car->gameObject());
    Simulate(0.5f);
    Vector3 offset = camObj->transform()->position() - car->transform()->position();
    EXPECT_NEAR(offset.y, chase->height, 0.05f);
    // The car still faces +z, so "behind" is negative z. The pitch shortens the horizontal part: a
    // distance of 6 at 20 degrees gives about 5.6.
    EXPECT_NEAR(offset.z, -chase->distance * std::cos(chase->pitch * Mathf::Deg2Rad), 0.3f);
    EXPECT_NEAR(cam->fieldOfView, chase->minFov, 0.5f);
    car->throttleInput = 1;
    car->settings.maxSpeed = 400;
    for (int i = 0; i < 3000 && car->speed() < chase->fullFovSpeed; ++i) Step();
    // One more step lets the camera pick up the speed on which the loop ended.
    Step();
    EXPECT_NEAR(cam->fieldOfView, chase->maxFov, 0.5f);
    EXPECT_LT(camObj->transform()->position().z, car->transform()->position().z) << "still behind";
}

TEST_F(CarTest, ChaseCameraLooksBackWhileReversingAndStaysOutOfWalls) {
    CarController* car = MakeCar();
    // A building just behind the car, where the chase view would sit.
    GameObject* wall = GameObject::Create("Building");
    // With its depth of 4 the box spans z from -10 to -6, and with its height of 8 it stands on
    // the ground.
    wall->transform()->SetPosition(Vector3(0, 4, -8));
    auto* box = wall->AddComponent<BoxCollider>();
    box->size = Vector3(20, 8, 4);
    GameObject* camObj = GameObject::Create("CarCamera");
    camObj->AddComponent<Camera>();
    auto* chase = camObj->AddComponent<CarCamera>();
    chase->SetTarget(car->gameObject());
    Simulate(0.5f);
    const Bounds solid = box->bounds();
    EXPECT_FALSE(solid.Contains(camObj->transform()->position())) << "parked with the wall behind";
    // Being outside the box is not enough, as a camera beyond the far face would pass that too.
    // Its z has to be greater than -6, between the wall and the car.
    EXPECT_GT(camObj->transform()->position().z, solid.max().z) << "pulled in on the car's side of the wall";

    car->throttleInput = -1;
    bool facedTheWall = false;
    for (int i = 0; i < 300; ++i) {
        Step();
        const Vector3 eye = camObj->transform()->position();
        ASSERT_FALSE(solid.Contains(eye)) << "frame " << i << ": the eye is inside the building";
        // One frame that meets both conditions is enough, since the result is latched. A dot
        // product above 0.8 puts the view within about 37 degrees of straight back.
        facedTheWall |= chase->lookingBack() && Vector3::Dot(camObj->transform()->forward(), Vector3::back()) > 0.8f;
    }
    EXPECT_TRUE(facedTheWall) << "reversing turns the view toward where the car is going";

    car->throttleInput = 1;
    Simulate(3);
    EXPECT_FALSE(chase->lookingBack()) << "driving forward again";
    EXPECT_GT(Vector3::Dot(camObj->transform()->forward(), Vector3::forward()), 0.9f);
}
