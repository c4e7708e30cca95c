// How each drivable car, the tank and the bike handle, driven on flat ground at 60 frames a
// second by a scripted driver: acceleration, braking distances, lift-off, turning circle,
// hand-brake slide, straight-line pull, creep at rest, and how high a car's body stays (resting,
// braking, coasting, at top speed). Prints one JSON line per vehicle and the tables that
// docs/handling.md keeps.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bike/BikeBuilder.h"
#include "bike/TorvaneBikeController.h"
#include "content/VehicleTemplates.h"
#include "content/sound/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/TankController.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// One vehicle alone on a wide flat ground, in a fresh engine.
struct Track {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InputSystem input;
    std::unique_ptr<PhysicsSystem> physics;

    Track() {
        Time::Reset();
        Physics::ResetSettings();
        AddGameSounds();  // as in the game: the bike's gear click holds off its next shift
        engine->AddSystem(&input);
        physics = std::make_unique<PhysicsSystem>();
        // A long strip of slabs, each no bigger than a city road.
        for (int i = 0; i < 40; ++i) {
            GameObject* ground = GameObject::Create("Ground");
            ground->transform()->SetPosition({0, -0.5f, -200.0f + i * 100.0f});
            ground->AddComponent<BoxCollider>()->size = {400, 1, 100};
        }
    }
    ~Track() {
        engine->Shutdown();
        physics.reset();
        engine->RemoveSystem(&input);
    }
    void Frame() { engine->RunFrame(kFrame); }
    // Frames until `done` holds or `limit` seconds pass; the seconds taken, or -1.
    float Until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            Frame();
            if (done()) return static_cast<float>(i + 1) * kFrame;
        }
        return -1;
    }
    void Run(float seconds) { Until([] { return false; }, seconds); }
};

struct Figures {
    std::string name;
    float to50 = -1, to100 = -1, topSpeed = 0;
    float brake50 = -1, brake100 = -1;  // metres
    float liftOff = 0;                  // m/s^2 from 60 km/h, no pedal
    float circle = 0;                   // metres, kerb to kerb at 20 km/h
    float slide = 0;                    // degrees, hand brake at 60 km/h on full lock
    float pull = 0;                     // metres sideways over 45 m at full throttle
    float creep = 0;                    // cm over 20 s at rest
    float rest = 0, lowBraking = 0, lowCoasting = 0, lowTop = 0;  // body height, m
};

// The car's body height: its root above the ground.
float Height(GameObject* car) { return car->transform()->position().y; }

struct CarRun {
    Track track;
    GameObject* root;
    CarController* car;
    Rigidbody* rb;

    explicit CarRun(int index) {
        root = BuildDrivableCar(index);
        root->transform()->SetPosition({0, 0.6f, 0});
        car = root->GetComponent<CarController>();
        rb = root->GetComponent<Rigidbody>();
        rb->isKinematic = false;
        car->useInput = false;
        car->SetEnabled(true);
        track.Run(2);
    }
    float kmh() const { return car->forwardSpeed() * 3.6f; }
    float Accelerate(float to, float limit = 30) {
        car->throttleInput = 1;
        return track.Until([&] { return kmh() >= to; }, limit);
    }
    // Metres from `from` km/h to a stop on the foot brake; the lowest body height on the way.
    float BrakeFrom(float from, float& lowest) {
        if (Accelerate(from) < 0) return -1;
        const Vector3 start = root->transform()->position();
        car->throttleInput = -1;
        lowest = Height(root);
        const float t = track.Until([&] {
            lowest = std::min(lowest, Height(root));
            return car->forwardSpeed() < 0.1f;
        }, 20);
        car->throttleInput = 0;
        return t < 0 ? -1 : Vector3::Distance(start, root->transform()->position());
    }
};

Figures MeasureCar(int index) {
    Figures f;
    f.name = DrivableCarName(index);
    {
        CarRun r(index);
        f.rest = Height(r.root);
        Vector3 start = r.root->transform()->position();
        r.track.Run(20);
        Vector3 moved = r.root->transform()->position() - start;
        moved.y = 0;
        f.creep = moved.magnitude() * 100;
        f.to50 = r.Accelerate(50);
        f.to100 = f.to50 < 0 ? -1 : f.to50 + r.Accelerate(100);
        // Pull: sideways drift over 45 m from a standing start.
    }
    {
        CarRun r(index);
        const Vector3 start = r.root->transform()->position();
        r.car->throttleInput = 1;
        r.track.Until([&] { return (r.root->transform()->position() - start).z >= 45; }, 30);
        f.pull = r.root->transform()->position().x - start.x;
        // On to top speed, then hold it.
        float last = 0;
        f.lowTop = Height(r.root);
        for (int i = 0; i < 60 * 60; ++i) {
            r.track.Frame();
            if (i % 120 == 0) {
                if (r.kmh() - last < 0.3f && i > 0) break;
                last = r.kmh();
            }
        }
        f.topSpeed = r.kmh();
        f.lowTop = Height(r.root);
        for (int i = 0; i < 180; ++i) {
            r.track.Frame();
            f.lowTop = std::min(f.lowTop, Height(r.root));
        }
    }
    {
        CarRun r(index);
        float low50 = 0, low100 = 0;
        f.brake50 = r.BrakeFrom(50, low50);
        r.track.Run(1);
        f.brake100 = r.BrakeFrom(100, low100);
        f.lowBraking = std::min(low50, low100);
    }
    {
        CarRun r(index);
        r.Accelerate(60);
        r.car->throttleInput = 0;
        const float v0 = r.car->forwardSpeed();
        r.track.Run(2);
        f.liftOff = (v0 - r.car->forwardSpeed()) / 2;
        // Coasting down from 44 km/h.
        r.car->throttleInput = 1;
        r.track.Until([&] { return r.kmh() >= 44; }, 20);
        r.car->throttleInput = 0;
        f.lowCoasting = Height(r.root);
        for (int i = 0; i < 180; ++i) {
            r.track.Frame();
            f.lowCoasting = std::min(f.lowCoasting, Height(r.root));
        }
    }
    {
        // Turning circle: full lock at 20 km/h, the widest span of one full turn.
        CarRun r(index);
        r.Accelerate(20);
        r.car->steerInput = 1;
        float minX = 1e9f, maxX = -1e9f, turned = 0;
        Vector3 last = r.root->transform()->forward();
        for (int i = 0; i < 60 * 40 && turned < 720; ++i) {
            r.car->throttleInput = r.kmh() < 20 ? 0.4f : 0.0f;
            r.track.Frame();
            const Vector3 fwd = r.root->transform()->forward();
            turned += std::fabs(Vector3::SignedAngle(last, fwd, Vector3::up()));
            last = fwd;
            if (turned >= 360) {
                minX = std::min(minX, r.root->transform()->position().x);
                maxX = std::max(maxX, r.root->transform()->position().x);
            }
        }
        f.circle = maxX - minX;
    }
    {
        // Hand brake on full lock from 60 km/h: the widest angle between nose and travel.
        CarRun r(index);
        r.Accelerate(60);
        r.car->throttleInput = 0;
        r.car->steerInput = 1;
        r.car->handBrakeInput = true;
        for (int i = 0; i < 90; ++i) {
            r.track.Frame();
            Vector3 v = r.rb->velocity();
            v.y = 0;
            if (v.magnitude() < 2) break;
            Vector3 nose = r.root->transform()->forward();
            nose.y = 0;
            f.slide = std::max(f.slide, Vector3::Angle(nose, v));
        }
    }
    return f;
}

// The tank: 0-30 km/h, top speed, the roll to a stop with no drive, turning on the spot.
struct TankFigures {
    float to30 = -1, top = 0, stop = 0, turnRate = 0;
};

TankFigures MeasureTank() {
    TankFigures f;
    Track track;
    GameObject* root = BuildDrivableTank(0);
    root->transform()->SetPosition({0, 0.8f, 0});
    auto* tank = root->GetComponent<TankController>();
    root->GetComponent<Rigidbody>()->isKinematic = false;
    tank->useInput = false;
    tank->canControl = tank->engineRunning = true;
    tank->SetEnabled(true);
    track.Run(2);
    tank->driveInput = 1;
    f.to30 = track.Until([&] { return tank->speedKmh() >= 30; }, 30);
    track.Run(4);
    f.top = tank->speedKmh();
    const Vector3 start = root->transform()->position();
    tank->driveInput = 0;
    track.Until([&] { return tank->speedKmh() < 0.3f; }, 20);
    f.stop = Vector3::Distance(start, root->transform()->position());
    tank->turnInput = 1;
    track.Run(1);
    const Vector3 before = root->transform()->forward();
    track.Run(1);
    f.turnRate = std::fabs(Vector3::SignedAngle(before, root->transform()->forward(), Vector3::up()));
    return f;
}

// The city bike on the keys: 0-50, 0-100 where it gets there, top speed, S brake from 50,
// cornering at top speed on full lock.
struct BikeFigures {
    float to50 = -1, to100 = -1, top = 0, brake50 = -1, cornerG = 0;
};

BikeFigures MeasureBike() {
    BikeFigures f;
    Track track;
    Torvane::BikeBuildOptions options;
    options.position = {0, 0.05f, 0};
    auto* bike = Torvane::BikeBuilder::Build(options)->GetComponent<Torvane::TorvaneBikeController>();
    track.Run(2);
    bike->canControl = true;
    const auto kmh = [&] { return bike->localBikeVelocity().z * 3.6f; };
    Input::SetKey(KeyCode::W, true);
    f.to50 = track.Until([&] { return kmh() >= 50; }, 20);
    const float more = track.Until([&] { return kmh() >= 100; }, 20);
    f.to100 = more < 0 || f.to50 < 0 ? -1 : f.to50 + more;
    track.Run(6);
    f.top = kmh();
    const Vector3 heading = bike->bikeReferences.Rotator->forward();
    Input::SetKey(KeyCode::D, true);
    track.Run(1);
    f.cornerG = std::fabs(Vector3::SignedAngle(heading, bike->bikeReferences.Rotator->forward(), Vector3::up()) *
                          Mathf::Deg2Rad * f.top / 3.6f) / 9.81f;  // yaw rate over the second times speed
    Input::SetKey(KeyCode::D, false);
    track.Run(3);
    track.Until([&] { return kmh() <= 50; }, 0.1f);
    Input::SetKey(KeyCode::W, false);
    Input::SetKey(KeyCode::S, true);
    track.Until([&] { return kmh() <= 50; }, 10);
    const Vector3 from = bike->transform()->position();
    if (track.Until([&] { return kmh() < 0.5f; }, 10) >= 0)
        f.brake50 = Vector3::Distance(from, bike->transform()->position());
    Input::SetKey(KeyCode::S, false);
    return f;
}

void Print(const Figures& f) {
    std::printf(
        "{\"vehicle\":\"%s\",\"to50\":%.2f,\"to100\":%.2f,\"top\":%.1f,\"brake50\":%.1f,\"brake100\":%.1f,"
        "\"liftOff\":%.2f,\"circle\":%.1f,\"slide\":%.1f,\"pull\":%.2f,\"creepCm\":%.1f,\"rest\":%.3f,"
        "\"braking\":%.3f,\"coasting\":%.3f,\"top\":%.3f}\n",
        f.name.c_str(), f.to50, f.to100, f.topSpeed, f.brake50, f.brake100, f.liftOff, f.circle, f.slide, f.pull,
        f.creep, f.rest, f.lowBraking, f.lowCoasting, f.lowTop);
}

void Table(const Figures* all, int n) {
    std::printf("\n| vehicle | 0-50 s | 0-100 s | top km/h | 50-0 m | 100-0 m | lift-off m/s² | circle m | "
                "hand-brake slide ° | pull m / 45 m | creep cm / 20 s | body m: rest / braking / coasting / top |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int i = 0; i < n; ++i) {
        const Figures& f = all[i];
        std::printf("| %s | %.1f | %.1f | %.0f | %.1f | %.1f | %.2f | %.1f | %.0f | %.2f | %.1f | %.2f / %.2f / %.2f / %.2f |\n",
                    f.name.c_str(), f.to50, f.to100, f.topSpeed, f.brake50, f.brake100, f.liftOff, f.circle, f.slide,
                    f.pull, f.creep, f.rest, f.lowBraking, f.lowCoasting, f.lowTop);
    }
}
}  // namespace

int main() {
    Debug::SetLevel(LogLevel::Warning);
    Figures all[kDrivableCarCount];
    for (int i = 0; i < kDrivableCarCount; ++i) {
        all[i] = MeasureCar(i);
        Print(all[i]);
    }
    const TankFigures tank = MeasureTank();
    std::printf("{\"vehicle\":\"Tank\",\"to30\":%.2f,\"top\":%.1f,\"stop\":%.1f,\"turnRate\":%.1f}\n", tank.to30,
                tank.top, tank.stop, tank.turnRate);
    const BikeFigures bike = MeasureBike();
    std::printf("{\"vehicle\":\"Bike\",\"to50\":%.2f,\"to100\":%.2f,\"top\":%.1f,\"brake50\":%.1f,\"cornerG\":%.2f}\n",
                bike.to50, bike.to100, bike.top, bike.brake50, bike.cornerG);
    Table(all, kDrivableCarCount);
    std::printf("\n| vehicle | 0-30 s | top km/h | roll to a stop m | turn °/s |\n|---|---|---|---|---|\n");
    std::printf("| Tank | %.1f | %.0f | %.1f | %.0f |\n", tank.to30, tank.top, tank.stop, tank.turnRate);
    std::printf("\n| vehicle | 0-50 s | 0-100 s | top km/h | 50-0 m | cornering g flat out |\n|---|---|---|---|---|---|\n");
    std::printf("| Bike | %.1f | %.1f | %.0f | %.1f | %.2f |\n", bike.to50, bike.to100, bike.top, bike.brake50,
                bike.cornerG);
    return 0;
}
