// The five drivable cars and the tank as a player drives them, on road slabs the size of the
// city's, at 60 frames a second against 50 physics steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "content/VehicleTemplates.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/TankController.h"
#include "progress/EntryRecords.h"
#include "support/EngineFixture.h"

namespace {
// Drive puts one car on the road and fills root, car and rest; Until and WorstDrop then advance it
// frame by frame while a test holds its inputs. Those helpers need a preceding Drive, and each
// Drive replaces the car they look at.
class CarHandlingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::ResetSettings();
        engine->AddSystem(&input);
        physics = std::make_unique<PhysicsSystem>();
        // Long slabs like the city's roads: small boxes would hide a ray that is out on big ones.
        for (int i = 0; i < 6; ++i) {
            GameObject* road = GameObject::Create("Road");
            // Centres run from z -150 to 1350 in steps of 300, so the slabs join into one road
            // from -300 to 1500. A centre at -0.5 and a height of 1 put its surface at y 0.
            road->transform()->SetPosition(Vector3(0, -0.5f, -150.0f + i * 300.0f));
            road->AddComponent<BoxCollider>()->size = Vector3(300, 1, 300);
        }
    }
    void TearDown() override {
        physics.reset();
        // The engine was given the address of a member of this fixture, so it has to let go of it
        // before the base class tears down.
        engine->RemoveSystem(&input);
        Input::Reset();
        EngineFixture::TearDown();
    }

    // A car unparked and settled, driven from outside.
    CarController* Drive(int index) {
        root = BuildDrivableCar(index);
        root->transform()->SetPosition(Vector3(0, 0.6f, 0));
        root->GetComponent<Rigidbody>()->isKinematic = false;
        car = root->GetComponent<CarController>();
        // With its own input off, the throttle, steering and hand brake stay as the test sets
        // them.
        car->useInput = false;
        car->SetEnabled(true);
        // Two seconds let the drop from 0.6 m settle on the suspension, so that rest is a true
        // resting height and not a moment of the fall.
        Simulate(2);
        rest = root->transform()->position().y;
        return car;
    }
    // Metres per second to km/h, sign kept: reversing gives a negative value.
    float kmh() const { return car->forwardSpeed() * 3.6f; }
    // Frames until the condition holds; false after `limit` seconds.
    bool Until(const std::function<bool()>& done, float limit) {
        // The condition is tested after each frame, never before the first, so it runs exactly
        // once per frame. The 0-100 timing counts on that by adding to its clock inside the
        // condition.
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    // The worst departure of the body from its resting height over `seconds` (or until `done`).
    float WorstDrop(float seconds, const std::function<bool()>& done = [] { return false; }) {
        float worst = 0;
        // Here the condition is tested before the step, so a phase that is already over adds no
        // frame and returns 0.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            Step();
            // The absolute value counts a hop upwards as well as a sink into the road.
            worst = std::max(worst, std::fabs(root->transform()->position().y - rest));
        }
        return worst;
    }

    InputSystem input;
    std::unique_ptr<PhysicsSystem> physics;
    GameObject* root = nullptr;
    CarController* car = nullptr;
    float rest = 0;
};
}  // namespace

TEST_F(CarHandlingTest, EveryCarStaysUpOnItsWheelsBrakingCoastingAndFlatOut) {
    for (int i = 0; i < kDrivableCarCount; ++i) {
        SCOPED_TRACE(DrivableCarName(i));
        Drive(i);
        EXPECT_GT(rest, 0.3f) << "rests on its wheels, not its body";
        // Stays a little below the car's limit, where speed would creep up too slowly to wait for.
        // A car limited to 130 is tested at 122, a faster one at no more than 139.
        const float top = std::min(139.0f, car->settings.maxSpeed - 8);
        struct Phase {
            const char* what;
            float from;     // km/h reached on full throttle first
            float throttle; // then held for the phase
            float seconds;
        };
        // The braking phases give 0 seconds because they end on speed; the call below allows them
        // up to 10 s instead.
        for (const Phase& p : {Phase{"coasting from 44", 44, 0, 3}, Phase{"braking from 80", 80, -1, 0},
                               Phase{"braking from 120", 120, -1, 0}, Phase{"flat out", top, 1, 3}}) {
            SCOPED_TRACE(p.what);
            // Skips speeds the car cannot reliably reach: with a limit of 120, braking from 120 is
            // left out. The flat-out phase always runs, as its speed is at least 8 below the
            // limit.
            if (p.from > car->settings.maxSpeed - 5) continue;
            car->throttleInput = 1;
            ASSERT_TRUE(Until([&] { return kmh() >= p.from; }, 40)) << kmh();
            car->throttleInput = p.throttle;
            const bool braking = p.throttle < 0;
            // Braking is cut off below 1 km/h, so the measurement covers the stop and not what a
            // held pedal does afterwards.
            const float drop = WorstDrop(braking ? 10 : p.seconds, [&] { return braking && kmh() < 1; });
            EXPECT_LT(drop, 0.1f) << "the body stays within 0.1 m of its resting height";
            for (auto& w : car->wheels) EXPECT_TRUE(w->isGrounded());
            if (braking) {
                // Let go of the pedal and stand for a second, so the next phase does not start on
                // a body still rocking from the stop.
                car->throttleInput = 0;
                Simulate(1);
            }
        }
        // Every car is placed at the same spot, so this one must be out of the way before the next
        // is built.
        root->SetActive(false);
    }
}

TEST_F(CarHandlingTest, FiguresAPlayerFeelsAndTheShopBarsAgree) {
    // 0-100 km/h, 50-0 on the foot brake, lift-off from 60, hand-brake slide from 60 on full lock.
    float toHundred[kDrivableCarCount], topSpeed[kDrivableCarCount];
    for (int i = 0; i < kDrivableCarCount; ++i) {
        SCOPED_TRACE(DrivableCarName(i));
        Drive(i);
        topSpeed[i] = car->settings.maxSpeed;
        car->throttleInput = 1;
        float t = 0;
        // The clock advances once per simulated frame, so t is accurate to a sixtieth of a second.
        ASSERT_TRUE(Until([&] { t += 1.0f / 60; return kmh() >= 100; }, 20));
        toHundred[i] = t;
        EXPECT_LT(t, DrivableCarName(i) == "Sports Car" ? 5.5f : 8.5f) << "0-100 km/h";
        EXPECT_GT(t, 4.0f);

        car->throttleInput = -1;
        // Braking begins at 100, but the distance is taken only from 50 down, when the brakes are
        // already fully at work.
        ASSERT_TRUE(Until([&] { return kmh() <= 50; }, 10));
        const Vector3 from = root->transform()->position();
        ASSERT_TRUE(Until([&] { return kmh() < 0.3f; }, 10));
        // 50 km/h is 13.9 m/s, and 13.9 squared over twice 0.9 g is about 10.9 m.
        EXPECT_NEAR(Vector3::Distance(from, root->transform()->position()), 11, 2) << "50-0 near 0.9 g";

        car->throttleInput = 1;
        ASSERT_TRUE(Until([&] { return kmh() >= 60; }, 20));
        car->throttleInput = 0;
        const float v0 = car->forwardSpeed();
        Simulate(1);
        // Over exactly one second the speed lost in m/s equals the mean deceleration, so no
        // division is needed.
        EXPECT_NEAR(v0 - car->forwardSpeed(), 1.5f, 0.4f) << "lift-off deceleration, m/s^2";

        car->throttleInput = 1;
        ASSERT_TRUE(Until([&] { return kmh() >= 60; }, 20));
        car->throttleInput = 0;
        car->steerInput = 1;
        car->handBrakeInput = true;
        float slide = 0;
        for (int f = 0; f < 90; ++f) {
            Step();
            Vector3 v = root->GetComponent<Rigidbody>()->velocity(), nose = root->transform()->forward();
            // Flattened to the ground plane, so pitch and bounce do not count as sliding.
            v.y = nose.y = 0;
            // At walking pace the direction of travel is too unsteady to compare with the nose.
            if (v.magnitude() > 2) slide = std::max(slide, Vector3::Angle(nose, v));
        }
        EXPECT_GT(slide, 15) << "the hand brake kicks the back out";
        EXPECT_LT(slide, 80) << "a slide, not a spin";
        root->SetActive(false);
    }
    // The quicker car always shows the longer bar.
    for (int a = 0; a < kDrivableCarCount; ++a)
        for (int b = 0; b < kDrivableCarCount; ++b) {
            CarInfo x, y;
            x.indexInGamePlay = a;
            y.indexInGamePlay = b;
            ShowTuningInBars(x);
            ShowTuningInBars(y);
            SCOPED_TRACE(DrivableCarName(a) + " against " + DrivableCarName(b));
            // Measured times need a margin: 5.0 s against 5.1 s proves nothing, so the power bars
            // are not compared for such a pair.
            if (toHundred[a] < toHundred[b] - 0.2f) {
                EXPECT_GT(x.power, y.power);
            }
            // No margin here, since this is a setting and not a measurement. Equal limits,
            // including a car against itself, skip the check.
            if (topSpeed[a] > topSpeed[b]) {
                EXPECT_GT(x.speed, y.speed);
            }
            EXPECT_GT(x.speed, 0);
            EXPECT_LE(x.power, 100);
        }
    CarInfo other;
    other.indexInGamePlay = 7;
    other.speed = 42;
    ShowTuningInBars(other);
    EXPECT_EQ(other.speed, 42) << "a catalogue entry that is not a drivable car keeps its own bars";
}

TEST_F(CarHandlingTest, StraightAndStillWithoutInput) {
    for (int i = 0; i < kDrivableCarCount; ++i) {
        SCOPED_TRACE(DrivableCarName(i));
        Drive(i);
        Vector3 parked = root->transform()->position();
        Simulate(20);
        // 0.02 m in 20 s is a mean of 1 mm/s. Height is dropped, so only sliding over the ground
        // counts.
        Vector3 crept = root->transform()->position() - parked;
        crept.y = 0;
        EXPECT_LT(crept.magnitude(), 0.02f) << "no creeping at rest";

        const Vector3 start = root->transform()->position();
        car->throttleInput = 1;
        // Drive leaves the car's rotation alone, so straight ahead is +z and any sideways pull
        // shows up in x.
        ASSERT_TRUE(Until([&] { return root->transform()->position().z - start.z >= 45; }, 20));
        EXPECT_LT(std::fabs(root->transform()->position().x - start.x), 0.5f) << "no pull to one side";
        root->SetActive(false);
    }
}

TEST_F(CarHandlingTest, NoDriveAfterThePedalIsReleased) {
    Drive(3);
    // Unlike the other tests, this one goes through the keyboard, because releasing the key is
    // what is being checked.
    car->useInput = true;
    Input::SetKey(KeyCode::W, true);
    Simulate(3);
    // Reverse, then forward, then let go: the car must not gather speed on its own.
    Input::SetKey(KeyCode::W, false);
    Input::SetKey(KeyCode::S, true);
    // Fifteen seconds cover both stopping from three seconds of full throttle and gathering speed
    // backwards.
    ASSERT_TRUE(Until([&] { return kmh() < -10; }, 15));
    Input::SetKey(KeyCode::S, false);
    Input::SetKey(KeyCode::W, true);
    ASSERT_TRUE(Until([&] { return kmh() > 16; }, 15));
    for (const char* after : {"forward after reversing", "forward"}) {
        SCOPED_TRACE(after);
        Input::SetKey(KeyCode::W, false);
        // Two frames last 33 ms against a 20 ms physics step, so at least one step has seen the
        // release.
        Steps(2);  // one frame in six has no physics step
        for (auto& w : car->wheels) EXPECT_EQ(w->motorTorque, 0) << "no drive from the first step after release";
        float last = car->forwardSpeed();
        for (int f = 0; f < 120; ++f) {
            Step();
            // Compared with the frame before and not with the start, so even a brief surge is
            // caught; the margin is only for rounding.
            EXPECT_LE(car->forwardSpeed(), last + 1e-3f) << "frame " << f;
            last = car->forwardSpeed();
        }
        // Drives on before the second pass, so that release follows plain forward driving and not
        // the change from reverse.
        Input::SetKey(KeyCode::W, true);
        Simulate(2);
    }
}

TEST_F(CarHandlingTest, RenderedPoseMovesEveryFrame) {
    // Physics steps at 50 Hz: without interpolation a 60 Hz frame in six stands still, and
    // faster screens see more such frames.
    GameObject* tankRoot = BuildDrivableTank(0);
    // Twenty metres to the side of the car, so the two can run ahead together without touching.
    tankRoot->transform()->SetPosition(Vector3(20, 1, 0));
    auto* tank = tankRoot->GetComponent<TankController>();
    tankRoot->GetComponent<Rigidbody>()->isKinematic = false;
    tank->useInput = false;
    tank->canControl = tank->engineRunning = true;
    tank->SetEnabled(true);
    tank->driveInput = 1;
    Drive(0);
    car->throttleInput = 1;
    Simulate(2);
    // At 144 fps a frame lasts 7 ms against a 20 ms step, so without interpolation roughly two
    // frames in three would repeat the last pose.
    for (float fps : {30.0f, 60.0f, 75.0f, 144.0f}) {
        Vector3 lastCar = root->transform()->position(), lastTank = tankRoot->transform()->position();
        for (int f = 0; f < 90; ++f) {
            Step(1 / fps);
            EXPECT_GT(Vector3::Distance(root->transform()->position(), lastCar), 0.001f) << fps << " fps, car, frame " << f;
            EXPECT_GT(Vector3::Distance(tankRoot->transform()->position(), lastTank), 0.001f)
                << fps << " fps, tank, frame " << f;
            lastCar = root->transform()->position();
            lastTank = tankRoot->transform()->position();
        }
    }
}
