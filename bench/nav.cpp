// Navigation: building the mesh of a 500 m x 500 m city, one SamplePosition, one path,
// and the per-frame cost of walking agents.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"

namespace {
constexpr float kCity = 500;
constexpr float kBlock = 50;  // a 40 m block and a 10 m street
constexpr float kStreet = 10;

void Box(Vector3 center, Vector3 size, const char* area) {
    GameObject* go = GameObject::Create("Source");
    go->transform()->SetPosition(center);
    go->AddComponent<NavMeshSource>()->SetBox(Vector3::zero(), size, area);
}

// Ground, streets, raised pavements, four buildings per block and street furniture along the kerbs.
void MakeCity() {
    Box({0, -0.1f, 0}, {kCity, 0.2f, kCity}, "Walkable");
    const int blocks = static_cast<int>(kCity / kBlock);
    for (int i = 0; i <= blocks; ++i) {
        const float s = -kCity / 2 + i * kBlock;
        Box({s, -0.05f, 0}, {kStreet, 0.1f, kCity}, "Road");
        Box({0, -0.05f, s}, {kCity, 0.1f, kStreet}, "Road");
    }
    const float inner = kBlock - kStreet;
    for (int bx = 0; bx < blocks; ++bx)
        for (int bz = 0; bz < blocks; ++bz) {
            const float cx = -kCity / 2 + (static_cast<float>(bx) + 0.5f) * kBlock;
            const float cz = -kCity / 2 + (static_cast<float>(bz) + 0.5f) * kBlock;
            Box({cx, 0.075f, cz}, {inner, 0.15f, inner}, "Walkable");  // a 15 cm kerb
            for (int q = 0; q < 4; ++q) {
                const float ox = (q & 1) ? 9.5f : -9.5f, oz = (q & 2) ? 9.5f : -9.5f;
                const float height = 10.0f + static_cast<float>((bx * 7 + bz * 3 + q) % 5) * 5.0f;
                Box({cx + ox, height / 2, cz + oz}, {17, height, 17}, "Not Walkable");
            }
            for (int k = 0; k < 16; ++k) {  // lamp posts and bins along the kerbs
                const float along = -18.0f + static_cast<float>(k % 4) * 12.0f;
                const float side = (k / 4 % 2) ? 19.3f : -19.3f;
                if (k < 8)
                    Box({cx + along, 1.0f, cz + side}, {0.4f, 2.0f, 0.4f}, "Not Walkable");
                else
                    Box({cx + side, 1.0f, cz + along}, {0.4f, 2.0f, 0.4f}, "Not Walkable");
            }
        }
}

// One engine and one city for the whole run (one engine per process).
void EnsureCity() {
    static bool made = [] {
        Debug::SetLevel(LogLevel::Warning);
        new Engine();  // kept for the whole run
        MakeCity();
        return NavMesh::Build();
    }();
    if (!made) throw std::runtime_error("the city mesh did not build");
}

// A fixed sequence of points over the city.
Vector3 Point(uint32_t& seed) {
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    return {(next() - 0.5f) * (kCity - 20), 1.0f, (next() - 0.5f) * (kCity - 20)};
}

void BM_BuildCityBlock(benchmark::State& state) {
    EnsureCity();
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build());
    state.counters["polygons"] = NavMesh::polygonCount();
    state.counters["tiles"] = NavMesh::tileCount();
}
BENCHMARK(BM_BuildCityBlock)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SamplePosition(benchmark::State& state) {
    EnsureCity();
    const float maxDistance = static_cast<float>(state.range(0));
    uint32_t seed = 1;
    long found = 0, calls = 0;
    const long before = AllocationCount();
    for (auto _ : state) {
        NavMeshHit hit;
        found += NavMesh::SamplePosition(Point(seed), hit, maxDistance, 1 << NavMesh::WalkableArea);
        ++calls;
    }
    state.counters["found_%"] = 100.0 * static_cast<double>(found) / static_cast<double>(calls);
    state.counters["allocs_per_call"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_SamplePosition)->Arg(2)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Corner to corner of the city along the outer streets' ends (about 700 m as the crow flies),
// and across one block (about 70 m).
const Vector3 kPathEnds[2][2] = {{{-200, 0, -200}, {-150, 0, -150}}, {{-247, 0, -247}, {247, 0, 247}}};

void BM_CalculatePath(benchmark::State& state) {
    EnsureCity();
    const Vector3* ends = kPathEnds[state.range(0)];
    NavMeshPath path;
    for (auto _ : state) {
        NavMesh::CalculatePath(ends[0], ends[1], NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i)
        length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    state.counters["length_m"] = length;
    state.counters["corners"] = static_cast<double>(path.corners.size());
    state.counters["complete"] = path.status == NavMeshPathStatus::PathComplete;
}
BENCHMARK(BM_CalculatePath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One agent asked across the city: SetDestination plus the update in which it plans the path.
void BM_AgentPath(benchmark::State& state) {
    EnsureCity();
    GameObject* go = GameObject::Create("Walker");
    NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
    const Vector3* ends = kPathEnds[1];
    int which = 0;
    for (auto _ : state) {
        agent->Warp(ends[which]);
        agent->SetDestination(ends[which ^ 1]);
        agent->Update();
        which ^= 1;
    }
    state.counters["remaining_m"] = agent->remainingDistance();
    state.counters["complete"] = agent->pathStatus() == NavMeshPathStatus::PathComplete;
    DestroyImmediate(go);
}
BENCHMARK(BM_AgentPath)->Unit(benchmark::kMicrosecond);

// Many agents walking between random points: the whole frame, per frame.
void BM_AgentsWalking(benchmark::State& state) {
    EnsureCity();
    Engine& engine = Engine::Get();
    std::vector<NavMeshAgent*> agents;
    std::vector<GameObject*> objects;
    uint32_t seed = 7;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Walker");
        NavMeshHit hit;
        while (!NavMesh::SamplePosition(Point(seed), hit, 5, NavMesh::AllAreas)) {
        }
        go->transform()->SetPosition(hit.position);
        agents.push_back(go->AddComponent<NavMeshAgent>());
        objects.push_back(go);
    }
    auto retarget = [&] {
        for (NavMeshAgent* a : agents)
            if (!a->pathPending() && a->remainingDistance() < 0.5f) a->SetDestination(Point(seed));
    };
    retarget();
    engine.RunFrame(1.0f / 60);
    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        retarget();
        engine.RunFrame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
    for (GameObject* go : objects) DestroyImmediate(go);
}
BENCHMARK(BM_AgentsWalking)->Arg(50)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
