// The stunt bike's own work: the frame path (two ground rays, Rotator alignment, steering,
// lean, wheelie, wheel spin, sound, slips) and the physics-step path (gravity, suspension,
// grip, drive, burnout, gears), each per bike, on a settled bike riding with throttle and
// steering held. Also whole frames with eight bikes, the allocations of each path, the skidmark
// ring (two marks and an upload a frame), the rider's pose and a crash ragdoll's physics step.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "bike/BikeBuilder.h"
#include "bike/BikerAnimationController.h"
#include "bike/BikerRig.h"
#include "bike/SkidmarkController.h"
#include "content/sound/GameSounds.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidBuilder.h"
#include "platform/ragdoll/RagdollBuilder.h"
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
        AddGameSounds();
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

// Two wheels' marks each frame along a long slide, then the frame's one upload.
void BM_SkidmarksFrame(benchmark::State& state) {
    BikeScene scene(0);
    auto* marks = GameObject::Create("Skidmarks")->AddComponent<Torvane::SkidmarkController>();
    scene.engine->RunFrame(kStep);
    int front = -1, rear = -1;
    float z = 0;
    const long before = AllocationCount();
    long calls = 0;
    for (auto _ : state) {
        z += 0.3f;
        front = marks->AddSkidMark({0, 0, z}, Vector3::up(), 0.8f, front);
        rear = marks->AddSkidMark({0, 0, z - 1.4f}, Vector3::up(), 0.8f, rear);
        marks->LateUpdate();
        ++calls;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_SkidmarksFrame)->Unit(benchmark::kMicrosecond);

// The rider's frame work: rig targets towards the pose targets (the rig itself runs in the
// animation system).
void BM_RiderPoseFrame(benchmark::State& state) {
    BikeScene scene(1);
    GameObject* rider = GameObject::Create("Rider");
    auto* animator = rider->AddComponent<Animator>();
    animator->SetAvatar(HumanoidBuilder::Build(rider));
    Torvane::BikerAnimationController* pose = Torvane::BikerRig::Seat(rider, animator, scene.bikes[0]);
    scene.engine->RunFrame(kStep);
    Time::deltaTime = kStep;
    const long before = AllocationCount();
    long calls = 0;
    for (auto _ : state) {
        pose->Update();
        ++calls;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_RiderPoseFrame)->Unit(benchmark::kMicrosecond);

// Whole frames while a thrown rider's fifteen jointed parts tumble on the ground.
void BM_RagdollFrame(benchmark::State& state) {
    BikeScene scene(0);
    GameObject* body = GameObject::Create("Ragdoll");
    body->transform()->SetPosition({0, 1, 0});
    RagdollBuilder::Build(HumanoidBuilder::Build(body));
    for (int i = 0; i < 10; ++i) scene.engine->RunFrame(kStep);
    for (auto _ : state) scene.engine->RunFrame(kStep);
    state.counters["parts"] = RagdollBuilder::kPartCount;
}
BENCHMARK(BM_RagdollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
