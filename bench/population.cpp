// The open world's whole frame at a given crowd and traffic, headless, from a filled steady
// state: time and heap allocations per frame. Args: pedestrians, traffic cars, ragdolls lying.
// The ragdolls are knocked down just before the timed frames and lie through them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "AllocationCounter.h"
#include "content/GameplayScenes.h"
#include "content/Pedestrians.h"
#include "content/Population.h"
#include "content/Traffic.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/GameData.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"
#include "world/AIHumanSpawner.h"
#include "world/RagdollHumanSpawner.h"

namespace {
constexpr float kFrame = 1.0f / 60;

struct OpenWorld {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InputSystem input;
    UiSystem ui;
    PhysicsSystem physics;
    TweenSystem tweens;
    AnimationSystem animation;
    RenderSystem render;

    OpenWorld(int crowd, int traffic) {
        Debug::SetLevel(LogLevel::Error);
        PersistentData::SetRoot(std::filesystem::temp_directory_path() / ("tt-bench-" + std::to_string(::getpid())));
        GameData::SetRoot(TT_SHIPPED_DATA_DIR);
        PlayerPrefs::Reset();
        SetCrowdOverride(crowd);
        SetTrafficOverride(traffic);
        engine->AddSystem(&input);
        SceneManager::ClearRegistry();
        SceneManager::Register("OpenWorld", 0, [] { BuildGameplayScene(Modes::OpenWorld); });
        engine->LoadFirstScene("OpenWorld");
        // The crowd out, the traffic placed, the checkpoint queue round a few turns.
        for (int i = 0; i < 1800; ++i) engine->RunFrame(kFrame);
    }
    ~OpenWorld() {
        engine->Shutdown();
        std::filesystem::remove_all(PersistentData::Root());
    }

    // Knocks down up to `count` of the walkers out now, as a car would.
    void KnockDown(int count) {
        AIHumanSpawner* people = AIHumanSpawner::Instance.Get();
        RagdollHumanSpawner* bodies = RagdollHumanSpawner::Instance.Get();
        if (!people || !bodies) return;
        for (const auto& category : bodies->ragdollPrefabs) {
            if (count-- <= 0) return;
            const Vector3 at = people->player + Vector3(static_cast<float>(count) * 2, 1, 6);
            bodies->SpawnRagdollPrefabAtIncidentPosition(category.categories, at, Quaternion::identity(),
                                                         Vector3::forward(), false);
        }
    }
};

void BM_OpenWorldFrame(benchmark::State& state) {
    OpenWorld world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    world.KnockDown(static_cast<int>(state.range(2)));
    for (int i = 0; i < 30; ++i) world.engine->RunFrame(kFrame);  // the bodies fall and settle in
    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        world.engine->RunFrame(kFrame);
        ++frames;
    }
    const Population p = CountPopulation();
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
    state.counters["pedestrians"] = p.pedestrians;
    state.counters["ragdolls"] = p.ragdolls;
    state.counters["traffic"] = p.trafficCars;
}
// Under 4 s of frames, so knocked-down bodies lie through the whole measurement.
BENCHMARK(BM_OpenWorldFrame)
    ->Args({10, 16, 0})
    ->Args({10, 16, 4})
    ->Args({200, 16, 0})
    ->Args({10, 64, 0})
    ->Iterations(180)
    ->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
