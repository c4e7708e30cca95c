/*
 * Runs a benchmark over a small scene of busy objects and checks the report's frame counts, phase
 * times and JSON keys. Most tests fill a BenchOptions, call RunBench on the fixture's engine, then
 * compare the report with counts gathered by their own callbacks or by a counting physics system.
 * One test goes through AutomationSession instead, so it also covers the script file and what is
 * printed to standard output. The histogram test stands apart and compares its percentiles with
 * those of a sorted list. Times are checked only by sign, order or bounds, since they vary by
 * machine, while frame and step counts are checked closely.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/automation/AutomationSession.h"
#include "app/automation/Bench.h"
#include "app/automation/FrameHistogram.h"
#include "app/automation/ScriptRunner.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace {
// Enough work per frame and per step that every phase has a time.
class Busy : public Behaviour {
    TT_COMPONENT(Busy)
    double sink = 0;
    // Both callbacks do the same work, so the physics phase and the behaviour phase each have
    // something to time.
    void FixedUpdate() override { Spin(); }
    void Update() override { Spin(); }
    void Spin() {
        // The sum goes into a member, so the 1999 divisions have a result that outlives the call.
        for (int i = 1; i < 2000; ++i) sink += 1.0 / i;
    }
};

// Counts physics steps from outside the benchmark, which gives the tests a total to hold against
// the report's own figure.
class CountingPhysics : public EngineSystem {
  public:
    int steps = 0;
    void PhysicsStep(float) override { ++steps; }
};

class BenchTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::Register("BenchTestScene", 91, [] {
            // The twenty objects have different names but one component type, so the cost profile
            // gathers them under the single entry "Busy".
            for (int i = 0; i < 20; ++i) GameObject::Create("Busy" + std::to_string(i))->AddComponent<Busy>();
        });
    }
};
}  // namespace

TEST_F(BenchTest, MeasuresEveryFrameOfTheScene) {
    CountingPhysics physics;
    engine->AddSystem(&physics);
    BenchOptions options;
    options.scene = "BenchTestScene";
    options.seconds = 1;
    options.warmupSeconds = 0.5;
    int floorSteps = 0;
    // Stands in for a real floor measurement: it records how many steps it was asked for and
    // returns a fixed 0.001 s, which makes the floor figure in the JSON predictable.
    options.physicsFloor = [&](int steps) {
        floorSteps = steps;
        return 0.001;
    };
    BenchReport r;
    ASSERT_TRUE(RunBench(*engine, options, r));

    // One frame in four is costed by type; the others are timed.
    EXPECT_EQ(r.frames + r.costedFrames, 60) << "the warm-up is not measured";
    EXPECT_EQ(r.costedFrames, 15);
    // The report counts steps of the timed frames only. The warm-up takes 0.5 / 0.02 = 25 steps,
    // so what is left of the total after both are taken away ran in the costed frames.
    const int costedSteps = physics.steps - 25 - r.physicsSteps;  // the warm-up ran 25 first
    EXPECT_GT(costedSteps, 0);
    EXPECT_NEAR(r.physicsSteps + costedSteps, 50, 1) << "one second of 0.02 s steps";
    // Every Update and FixedUpdate of the costed frames, under the type's name.
    auto busy = std::find_if(r.cost.behaviours.begin(), r.cost.behaviours.end(),
                             [](const CostProfile::Entry& e) { return std::string(e.name) == "Busy"; });
    ASSERT_NE(busy, r.cost.behaviours.end());
    // Each costed frame gives 20 Update calls and each step in it 20 FixedUpdate calls. The
    // tolerance of 20 is one step or one frame across all the objects.
    EXPECT_NEAR(busy->calls, 20 * (r.costedFrames + costedSteps), 20);
    EXPECT_GT(busy->seconds, 0);
    EXPECT_LE(busy->seconds, r.physicsSeconds + r.behaviourSeconds);
    EXPECT_EQ(engine->profile, nullptr) << "profiling stops with the run";
    EXPECT_EQ(floorSteps, r.physicsSteps) << "the floor steps the world as often as the run did";
    EXPECT_GT(r.frameP50, 0);
    EXPECT_LE(r.frameP50, r.frameP95);
    EXPECT_LE(r.frameP95, r.frameP99);
    EXPECT_LE(r.frameP99, r.frameMax);
    EXPECT_LE(r.frameMean, r.frameMax);
    EXPECT_GT(r.physicsSeconds, 0);
    EXPECT_GT(r.behaviourSeconds, 0);
    // Mean times count is the total time of the timed frames, and the phases are parts of it. The
    // 1 % is slack for measuring and rounding.
    EXPECT_LE(r.physicsSeconds + r.behaviourSeconds + r.renderSeconds, r.frameMean * r.frames * 1.01);
    EXPECT_GT(r.sceneLoadSeconds, 0);
    EXPECT_GT(r.peakRssKb, 0);
    EXPECT_FALSE(engine->measureFrameStats) << "measuring stops with the run";

    auto j = r.ToJson();
    for (auto* key :
         {"bench", "frames", "physics_steps", "frame_cpu_ms", "physics_ms", "behaviour_ms", "render_ms",
          "prefs_save_ms", "scene_load_ms", "peak_rss_kb", "physics_floor_ms_per_frame", "ratio_to_floor",
          "cost_ms_per_frame", "render_per_frame", "population"})
        EXPECT_TRUE(j.contains(key)) << key;
    // The floor's 0.001 s is 1 ms for the whole run, shared among the timed frames and rounded to
    // four decimals: with 45 frames, 1 / 45 becomes 0.0222.
    EXPECT_DOUBLE_EQ(j["physics_floor_ms_per_frame"].get<double>(), std::round(1.0 / r.frames * 1e4) / 1e4);
    EXPECT_TRUE(j["cost_ms_per_frame"]["behaviours"].contains("Busy"));
    EXPECT_FALSE(j.contains("window_ms")) << "headless runs have no wall time beside empty frames";
}

TEST_F(BenchTest, InTheWindowEmptyFramesFollowTheScenesFrames) {
    BenchOptions options;
    options.scene = "BenchTestScene";
    options.seconds = 0.5;
    // Without a warm-up the present count below holds just the 30 scene frames and the 30 empty
    // ones.
    options.warmupSeconds = 0;
    int presented = 0;
    std::vector<bool> switches;
    options.present = [&] { ++presented; };
    // Recording each switch in order shows that the world is turned off once for the empty frames
    // and turned on again at the end.
    options.drawWorld = [&](bool on) { switches.push_back(on); };
    BenchReport r;
    ASSERT_TRUE(RunBench(*engine, options, r));
    EXPECT_EQ(r.frames + r.costedFrames, 30);
    EXPECT_EQ(r.emptyFrames, 30);
    EXPECT_EQ(presented, 60) << "every frame, the scene's and the empty ones, is shown";
    EXPECT_EQ(switches, (std::vector<bool>{false, true})) << "the world is drawn again afterwards";
    auto j = r.ToJson();
    ASSERT_TRUE(j.contains("window_ms"));
    EXPECT_GT(j["window_ms"]["empty_frame_mean"].get<double>(), 0);
}

TEST_F(BenchTest, NoFloorWithoutPhysicsAndEarlyQuitAndUnknownScene) {
    BenchOptions options;
    options.scene = "BenchTestScene";
    // Ten seconds would be 600 frames at 60 a second, so a count of 21 can only come from the
    // script's quit.
    options.seconds = 10;
    options.warmupSeconds = 0;
    ScriptRunner::Options quiet;
    quiet.quitAtEnd = false;
    ScriptRunner player(ParseScript("frames 20\nquit").script, quiet);
    engine->AddSystem(&player);
    BenchReport r;
    ASSERT_TRUE(RunBench(*engine, options, r));
    EXPECT_EQ(r.frames + r.costedFrames, 21) << "the script's quit ends the run";
    auto j = r.ToJson();
    EXPECT_FALSE(j.contains("physics_floor_ms_per_frame"));
    EXPECT_FALSE(j.contains("ratio_to_floor"));

    // Only the scene name changes here. An unknown scene gives a false return and a log entry that
    // names it.
    options.scene = "NoSuchBenchScene";
    EXPECT_FALSE(RunBench(*engine, options, r));
    EXPECT_TRUE(log.Contains("NoSuchBenchScene"));
}

TEST(BenchFloor, StepsOnlyThePhysicsSystem) {
    CountingPhysics physics;
    // The returned function drives the system directly, with no engine or scene, and gives back a
    // time that may be zero for work this small.
    auto floor = PhysicsFloorOf(physics);
    EXPECT_GE(floor(37), 0);
    EXPECT_EQ(physics.steps, 37);
}

TEST_F(BenchTest, SessionPlaysTheScriptThroughTheWholeRunAndPrintsOneObject) {
    // The process id keeps test processes that run side by side from sharing a script file.
    auto path =
        std::filesystem::temp_directory_path() / ("tt_bench_" + std::to_string(::getpid()) + ".script");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Prepare reads it.
    std::ofstream(path) << "frames 5\nprint scene\n";
    AppOptions o;
    o.script = path.string();
    o.benchScene = "BenchTestScene";
    o.benchSeconds = 0.5;
    AutomationSession session;
    ASSERT_TRUE(session.Prepare(o));
    session.Attach(*engine, false);
    ASSERT_TRUE(session.benchmarking());

    std::ostringstream out;
    // Standard output is redirected only around the run. The old buffer has to go back before
    // `out` is destroyed, or std::cout would be left pointing at a dead buffer.
    auto* old = std::cout.rdbuf(out.rdbuf());
    int code = session.RunBenchmark(*engine);
    std::cout.rdbuf(old);
    EXPECT_EQ(code, 0);
    std::istringstream lines(out.str());
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    // The script's own print comes out first as one JSON line, and the benchmark report follows on
    // the next.
    EXPECT_EQ(nlohmann::json::parse(first)["value"], "BenchTestScene");
    const auto report = nlohmann::json::parse(second);
    // Half a second is 30 frames, while the script is done after about 5.
    EXPECT_EQ(report["frames"].get<int>() + report["costed_frames"].get<int>(), 30)
        << "the script's end does not end the run";

    std::ofstream(path) << "frames x\n";
    EXPECT_FALSE(AutomationSession().Prepare(o)) << "a broken script stops before the engine runs";
    std::filesystem::remove(path);
}

// A soak of any length keeps its frame times in fixed memory, at 1 % precision.
TEST(FrameHistogram, PercentilesWithinOnePercentOfTheExactOnes) {
    FrameHistogram h;
    // An empty histogram answers 0 for a percentile.
    EXPECT_EQ(h.Percentile(50), 0);
    std::vector<double> exact;
    for (int i = 1; i <= 100000; ++i) {
        // Ordinary times run from 0.001 to about 0.031 s. The 20 spikes lie above 0.25 s, so among
        // 100000 samples the 99.99th percentile lands on a spike and the 99th does not.
        const double t = 0.001 + 0.00003 * (i % 997) + (i % 5000 == 0 ? 0.25 : 0);  // spikes now and then
        h.Add(t);
        exact.push_back(t);
    }
    std::sort(exact.begin(), exact.end());
    for (double p : {50.0, 95.0, 99.0, 99.99}) {
        // Nearest-rank percentile: for p = 50 the rank is 50000, which is index 49999 in the
        // sorted list.
        const double want = exact[static_cast<size_t>(std::ceil(p / 100 * exact.size())) - 1];
        EXPECT_NEAR(h.Percentile(p), want, want * 0.01) << p;
    }
    EXPECT_EQ(h.Count(), 100000);
    EXPECT_DOUBLE_EQ(h.Max(), exact.back());
    EXPECT_NEAR(h.Mean(), std::accumulate(exact.begin(), exact.end(), 0.0) / exact.size(), 1e-12);
    // Times outside the buckets still count, at the ends.
    h.Add(0);
    h.Add(5000);
    EXPECT_EQ(h.Percentile(100), 5000);
}
