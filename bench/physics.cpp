// 200 dynamic boxes dropped in layers onto the ground, stepped 120 times (2.4 s) with 50 rays
// cast after every step: once through our components and frame loop, once on Bullet directly
// (the usual btDefaultMotionState setup, same world settings). Prints our time over Bullet's.
// Also counts the heap allocations of our steps and queries once the scene has settled in.
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Both scenes take their counts, step and start positions from the constants and helpers here, so
// a change to them alters both sides alike. Each timed iteration is one whole drop: Build with the
// clock stopped, kSteps calls of Step, then Clear with the clock stopped again. Step returns the
// summed ray distances to keep the queries from being optimised away. RatioReporter catches both
// times on their way to the console and main divides them.
constexpr int kBoxes = 200;
constexpr int kRays = 50;
constexpr int kSteps = 120;
constexpr float kStep = 0.02f;

// Where box i starts: five layers of an 8 x 5 grid, slightly staggered so they tumble.
btVector3 BoxStart(int i) {
    // Box 93 is layer 2, cell 13, so column 5 of row 1: x = 7.5 - 5.25 + 0.2 = 2.45, y = 4.2, z =
    // 1.5 - 3 + 0.1 = -1.4. The spacing leaves gaps between the 1 m boxes, so none start
    // overlapping.
    const int layer = i / 40, cell = i % 40;
    return {(cell % 8) * 1.5f - 5.25f + 0.1f * layer, 1.0f + layer * 1.6f,
            (cell / 8) * 1.5f - 3.0f + 0.05f * layer};
}

btVector3 RayStart(int i) {
    // Ten by five rays, starting well above the top layer, whose centres begin at 7.4. Ray 23
    // starts at x = -1.8, z = 0.
    return {(i % 10) * 1.2f - 5.4f, 20.0f, (i / 10) * 1.5f - 3.0f};
}

// ---- through our components ------------------------------------------------------------

struct OurScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<PhysicsSystem> physics = std::make_unique<PhysicsSystem>();
    std::vector<GameObject*> roots;

    void Build() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
        roots.push_back(ground);
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* box = GameObject::Create("Box");
            const btVector3 p = BoxStart(i);
            box->transform()->SetPosition({p.x(), p.y(), p.z()});
            box->AddComponent<BoxCollider>();
            box->AddComponent<Rigidbody>();
            roots.push_back(box);
        }
    }
    void Clear() {
        for (GameObject* go : roots) DestroyImmediate(go);
        roots.clear();
        engine->RunFrame(0);  // compacts the destroyed objects
    }
    float Step() {
        engine->RunFrame(kStep);
        float sum = 0;
        RaycastHit hit;
        for (int i = 0; i < kRays; ++i) {
            const btVector3 o = RayStart(i);
            // 40 m down from y = 20 reaches past the ground's top at 0, so a ray that meets no box
            // adds 20.
            if (Physics::Raycast({o.x(), o.y(), o.z()}, Vector3::down(), hit, 40)) sum += hit.distance;
        }
        return sum;
    }
};

void BM_OurComponents(benchmark::State& state) {
    Debug::SetLevel(LogLevel::Warning);
    OurScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Build();
        state.ResumeTiming();
        float sum = 0;
        for (int s = 0; s < kSteps; ++s) sum += scene.Step();
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    // Allocations once settled: build, run a second of steps, then count.
    scene.Build();
    for (int s = 0; s < 50; ++s) scene.Step();
    const long before = AllocationCount();
    for (int s = 0; s < 100; ++s) scene.Step();
    const long allocations = AllocationCount() - before;
    scene.Clear();
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / 100;
    // Steps per second: 120 for each iteration, so 60 ms an iteration reads as 2000.
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate);
}

// ---- the same on Bullet directly --------------------------------------------------------------

struct RawScene {
    // The order of these members matters: dispatcher takes config's address and world takes all
    // four, so they have to be built before it and outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(50, 0.5f, 50)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawScene() { world.setGravity(btVector3(0, -9.81f, 0)); }
    // bodies and states are declared after world and so die before it; taking the bodies out first
    // keeps world's destructor from walking over deleted ones.
    ~RawScene() { Clear(); }

    void Add(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        states.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        // The body keeps raw pointers to its motion state and shape. The state sits behind a
        // unique_ptr, so its address holds when the vector grows; one shape serves all the boxes.
        btRigidBody::btRigidBodyConstructionInfo info(mass, states.back().get(), shape, inertia);
        info.m_friction = 0.6f;
        // Bullet's default thresholds are higher and would let bodies sleep sooner, which changes
        // the work per step and so the ratio.
        info.m_linearSleepingThreshold = 0.15f;
        info.m_angularSleepingThreshold = 0.15f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
    void Build() {
        Add(&groundShape, 0, btVector3(0, -0.5f, 0));
        for (int i = 0; i < kBoxes; ++i) Add(&boxShape, 1, BoxStart(i));
    }
    void Clear() {
        // Bodies leave the world before they are deleted, and the states go last because the
        // bodies point to them.
        for (auto& b : bodies) world.removeRigidBody(b.get());
        bodies.clear();
        states.clear();
    }
    float Step() {
        // Zero substeps makes Bullet advance once by exactly kStep, with no remainder carried
        // over.
        world.stepSimulation(kStep, 0, kStep);
        float sum = 0;
        for (int i = 0; i < kRays; ++i) {
            const btVector3 from = RayStart(i), to = from - btVector3(0, 40, 0);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            if (cb.hasHit()) sum += cb.m_closestHitFraction * 40;
        }
        return sum;
    }
};

void BM_RawBullet(benchmark::State& state) {
    RawScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Build();
        state.ResumeTiming();
        float sum = 0;
        for (int s = 0; s < kSteps; ++s) sum += scene.Step();
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_OurComponents)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawBullet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Remembers each benchmark's time per iteration so main can print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The median when repeated, else the single run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration) {
                // The bare function name, without the min_time suffix of the full name, is what
                // main looks up.
                const std::string name = run.run_name.function_name;
                // A plain run only fills an empty entry while a median overwrites it, so the order
                // in which they arrive doesn't matter.
                if (median || !times.count(name)) times[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("BM_OurComponents");
    const auto raw = reporter.times.find("BM_RawBullet");
    // A command-line filter can leave either benchmark out, and then no ratio is printed. Times of
    // 24 and 20 ms give 1.200.
    if (ours != reporter.times.end() && raw != reporter.times.end() && raw->second > 0)
        std::printf("ours / raw Bullet = %.3f (target <= 1.2)\n", ours->second / raw->second);
    benchmark::Shutdown();
    return 0;
}
