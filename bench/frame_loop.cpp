// The frame loop's cost per behaviour against a bare loop of virtual calls over the same objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Two benchmarks each fill a new Engine with kBehaviours Spinner objects and update them all once
// per iteration, one through RunFrame and one by calling Update directly. Both divide by the same
// count, so the gap between their ns_per_behaviour figures is what the engine adds to a call.
constexpr int kBehaviours = 10000;

class Spinner : public Behaviour {
    TT_COMPONENT(Spinner)
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

void BM_FrameLoop(benchmark::State& state) {
    Debug::SetLevel(LogLevel::Off);
    Engine engine;
    for (int i = 0; i < kBehaviours; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    engine.RunFrame(1.0f / 60);  // Start and first-frame work out of the way
    long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.RunFrame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / frames;
    // Rate with invert turns the count into time per behaviour: a 50 µs frame over 10000
    // behaviours shows as 5 ns.
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(kBehaviours) * frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualLoop(benchmark::State& state) {
    Debug::SetLevel(LogLevel::Off);
    Engine engine;
    std::vector<Behaviour*> all;
    for (int i = 0; i < kBehaviours; ++i) all.push_back(GameObject::Create("S")->AddComponent<Spinner>());
    long frames = 0;
    for (auto _ : state) {
        for (Behaviour* b : all) b->Update();
        // Makes the compiler treat the angles as read here, so it can't drop or merge the writes
        // of successive passes.
        benchmark::ClobberMemory();
        ++frames;
    }
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(kBehaviours) * frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BareVirtualLoop)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
