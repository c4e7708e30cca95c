// The stunt bike's own work: the frame path (two ground rays, Rotator alignment, steering,
// lean, wheelie, wheel spin, sound, slips) and the physics-step path (gravity, suspension,
// grip, drive, burnout, gears), each per bike, on a settled bike riding with throttle and
// steering held. Also whole frames with eight bikes, and the allocations of each path.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "bike/BikeBuilder.h"
#include "bike/TorvaneBikeController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
constexpr float kStep = 0.02f;

struct BikeScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InputSystem input;
    std::unique_ptr<PhysicsSystem> physics;
    std::vector<Torvane::TorvaneBikeController*> bikes;

    explicit BikeScene(int count) {
        Debug::SetLevel(LogLevel::Warning);
        engine->AddSystem(&input);
        physics = std::make_unique<PhysicsSystem>();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {4000, 1, 4000};
        for (int i = 0; i < count; ++i) {
            Torvane::BikeBuildOptions options;
            options.position = {static_cast<float>(i) * 4.0f, 0.05f, 0};
            auto* bike = Torvane::BikeBuilder::Build(options)->GetComponent<Torvane::TorvaneBikeController>();
            bike->canControl = true;
            bikes.push_back(bike);
        }
        Input::SetKey(KeyCode::W, true);
        Input::SetKey(KeyCode::D, true);
        for (int i = 0; i < 100; ++i) engine->RunFrame(kStep);
    }
    ~BikeScene() {
        physics.reset();
        engine->RemoveSystem(&input);
    }
};

void BM_BikeFrameWork(benchmark::State& state) {
    BikeScene scene(1);
    Torvane::TorvaneBikeController* bike = scene.bikes[0];
    Time::deltaTime = kStep;
    bike->Update();
    const long before = AllocationCount();
    long calls = 0;
    for (auto _ : state) {
        bike->Update();
        ++calls;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_BikeFrameWork)->Unit(benchmark::kMicrosecond);

void BM_BikePhysicsStep(benchmark::State& state) {
    BikeScene scene(1);
    Torvane::TorvaneBikeController* bike = scene.bikes[0];
    Time::deltaTime = kStep;
    bike->FixedUpdate();
    const long before = AllocationCount();
    long calls = 0;
    for (auto _ : state) {
        bike->FixedUpdate();
        ++calls;
    }
    state.counters["allocs_per_step"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_BikePhysicsStep)->Unit(benchmark::kMicrosecond);

// Whole frames (one physics step each) with eight bikes riding in circles, world step included.
void BM_EightBikesFrame(benchmark::State& state) {
    BikeScene scene(8);
    for (auto _ : state) scene.engine->RunFrame(kStep);
    state.counters["bikes"] = 8;
}
BENCHMARK(BM_EightBikesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
