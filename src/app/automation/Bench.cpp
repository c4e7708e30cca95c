/*
 * Measures how long a scene's frames take and turns the result into JSON. RunBench loads the
 * scene, runs an unreported warm-up, then the measured stretch, in which some frames are costed in
 * detail and the rest are timed. Sums build up in the BenchReport during that stretch, become
 * means after it, and are rounded to milliseconds only in ToJson. In a window a further stretch
 * without the world follows, and the optional physics floor comes last.
 */
#include "app/automation/Bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "app/automation/FrameHistogram.h"
#include "app/automation/ScriptValues.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PrefsFlush.h"

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds to milliseconds with four decimals: 0.0123456789 s becomes round(123456.789) / 1e4 =
// 12.3457.
double Ms(double seconds) {
    return std::round(seconds * 1e7) / 1e4;
}  // to 0.1 microsecond

// Systems and behaviour types, dearest first, as milliseconds per frame.
nlohmann::ordered_json CostJson(const CostProfile& cost, double frames) {
    // The entries come by value, so sorting them leaves the report's own lists as they were.
    // ordered_json keeps the order of insertion, which plain json would replace by order of name.
    auto list = [frames](std::vector<CostProfile::Entry> entries) {
        std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.seconds > b.seconds; });
        // Starting from an explicit object makes an empty list print as {} and not as null.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& e : entries) out[e.name] = Ms(e.seconds / frames);
        return out;
    };
    nlohmann::ordered_json j;
    j["systems"] = list(cost.systems);
    j["behaviours"] = list(cost.behaviours);
    j["routines_and_delayed_calls"] = Ms(cost.routineSeconds / frames);
    return j;
}
}  // namespace

namespace {
// Adds one timed frame's counts to the running sums that ToMeans later divides. Without a renderer
// the render counts stay at 0, and the population is counted all the same.
void AddCounts(BenchReport& report) {
    if (const RenderSystem* render = RenderSystem::Instance()) {
        const RenderStats& r = render->stats();
        report.render.draws += r.draws;
        report.render.drawsMax = std::max(report.render.drawsMax, r.draws);
        report.render.batches += r.batches;
        report.render.triangles += r.triangles;
        report.render.shadowCasters += r.shadowCasters;
        report.render.visibleRenderers += r.visibleRenderers;
    }
    const Population p = CountPopulation();
    report.population.pedestrians += p.pedestrians;
    report.population.ragdolls += p.ragdolls;
    report.population.trafficCars += p.trafficCars;
    report.population.particles += p.particles;
}

// Divides the sums in place, so it must run exactly once, after report.frames is set. drawsMax is
// left out because it is a maximum. With no timed frame the divisor is 1 and the zeros stay zeros.
void ToMeans(BenchReport& report) {
    const double n = std::max(report.frames, 1);
    for (double* v : {&report.render.draws, &report.render.batches, &report.render.triangles,
                      &report.render.shadowCasters, &report.render.visibleRenderers, &report.population.pedestrians,
                      &report.population.ragdolls, &report.population.trafficCars, &report.population.particles})
        *v /= n;
}

// Frames of `dt` for `seconds`, each timed with its presentation and handed to
// `after(index, seconds)`; `before(index)` runs ahead of each. Stops early on a quit.
template <class BeforeFrame, class AfterFrame>
void RunFrames(Engine& engine, const BenchOptions& options, double seconds, BeforeFrame&& before, AfterFrame&& after) {
    // A quotient less than a millionth above a whole number counts as that number; otherwise a
    // part of a frame becomes a whole one. Two seconds at 1/60 give about 119.99999, so 120
    // frames.
    const int frames = static_cast<int>(std::ceil(seconds / options.dt - 1e-6));
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        // Runs before the clock starts, so switching the profile on or off is not part of the
        // frame's time.
        before(i);
        auto start = Clock::now();
        engine.RunFrame(options.dt);
        if (options.present) options.present();
        after(i, Since(start));
    }
}

void RunTimedFrames(Engine& engine, const BenchOptions& options, double seconds, FrameHistogram& samples) {
    RunFrames(engine, options, seconds, [](int) {}, [&](int, double frameSeconds) { samples.Add(frameSeconds); });
}

// One measured frame in this many is costed by system and behaviour type. Its clock reads (two
// for every run of one behaviour type, and a street of traffic cars interleaves three types)
// would weigh on the frame, so the frame figures come from the frames between.
constexpr int kCostEvery = 4;
}  // namespace

bool RunBench(Engine& engine, const BenchOptions& options, BenchReport& report) {
    // A reused report would otherwise add to its old sums. This also puts the -1 marks back for
    // figures that may never be filled.
    report = {};
    report.scene = options.scene;
    report.seconds = options.seconds;
    report.warmupSeconds = options.warmupSeconds;
    report.dt = options.dt;

    auto loadStart = Clock::now();
    if (!engine.LoadFirstScene(options.scene)) return false;
    report.sceneLoadSeconds = Since(loadStart);

    FrameHistogram warmup;
    // These times go into a histogram of their own that is not reported, which keeps slow first
    // frames out of the percentiles.
    RunTimedFrames(engine, options, options.warmupSeconds, warmup);

    FrameHistogram samples;
    // Saves made during loading and warm-up may already be in these counters, so the report takes
    // the difference over the measured stretch.
    const int savesBefore = options.prefsFlush ? options.prefsFlush->saves() : 0;
    const double saveSecondsBefore = options.prefsFlush ? options.prefsFlush->saveSeconds() : 0;
    engine.measureFrameStats = true;
    // Frames 0, 4, 8 and so on are costed and the rest are timed: 600 frames give 150 costed and
    // 450 timed.
    const auto costed = [](int frame) { return frame % kCostEvery == 0; };
    RunFrames(
        engine, options, options.seconds,
        [&](int frame) { engine.profile = costed(frame) ? &report.cost : nullptr; },
        [&](int frame, double frameSeconds) {
            // Returning here keeps a costed frame out of the histogram, the phase totals and the
            // counts, which are all later divided by the number of timed frames.
            if (costed(frame)) {
                ++report.costedFrames;
                return;
            }
            samples.Add(frameSeconds);
            const FrameStats& s = engine.lastFrameStats();
            report.physicsSteps += s.physicsSteps;
            report.physicsSeconds += s.physicsSeconds;
            report.behaviourSeconds += s.behaviourSeconds;
            report.renderSeconds += s.renderSeconds;
            AddCounts(report);
        });
    // The pointer leads into the caller's report. It is cleared so that the empty frames below add
    // nothing to the cost, and so that the engine does not keep it after this function returns.
    engine.profile = nullptr;
    engine.measureFrameStats = false;

    // Has to come before ToMeans, which divides by it.
    report.frames = static_cast<int>(samples.Count());
    ToMeans(report);
    report.frameMean = samples.Mean();
    report.frameP50 = samples.Percentile(50);
    report.frameP95 = samples.Percentile(95);
    report.frameP99 = samples.Percentile(99);
    report.frameMax = samples.Max();
    if (options.prefsFlush) {
        report.prefsSaves = options.prefsFlush->saves() - savesBefore;
        report.prefsSaveSeconds = options.prefsFlush->saveSeconds() - saveSecondsBefore;
    }
    if (options.present && options.drawWorld) {
        // The same frames without the world: what the window, the clear and the UI cost alone.
        report.windowed = true;
        report.wallP50 = report.frameP50;
        report.wallMean = report.frameMean;
        report.wallP99 = report.frameP99;
        FrameHistogram empty;
        // The world must be switched back on after this stretch, which lasts 5 seconds at most. If
        // a quit has been requested no empty frame runs, the empty figures are 0 and ToJson prints
        // a ratio of 0.
        options.drawWorld(false);
        RunTimedFrames(engine, options, std::min(options.seconds, 5.0), empty);
        options.drawWorld(true);
        report.emptyFrames = static_cast<int>(empty.Count());
        report.emptyP50 = empty.Percentile(50);
        report.emptyMean = empty.Mean();
    }
    // Repeats as many fixed steps as the timed frames made. It really steps the physics world, so
    // it comes after both measured stretches.
    if (options.physicsFloor && report.physicsSteps > 0)
        report.physicsFloorSeconds = options.physicsFloor(report.physicsSteps);
    report.peakRssKb = PeakResidentKb();
    return true;
}

nlohmann::ordered_json BenchReport::ToJson() const {
    nlohmann::ordered_json j;
    j["bench"] = scene;
    j["seconds"] = seconds;
    j["warmup_seconds"] = warmupSeconds;
    j["dt"] = ShortestDouble(dt);
    j["frames"] = frames;
    j["costed_frames"] = costedFrames;
    j["physics_steps"] = physicsSteps;
    j["frame_cpu_ms"] = {{"mean", Ms(frameMean)},
                         {"p50", Ms(frameP50)},
                         {"p95", Ms(frameP95)},
                         {"p99", Ms(frameP99)},
                         {"max", Ms(frameMax)}};
    // Phase totals are still sums here and are divided by n below, while the render and population
    // figures are already means.
    const double n = std::max(frames, 1);
    auto phase = [&](double total) {
        return nlohmann::ordered_json{{"total", Ms(total)}, {"per_frame", Ms(total / n)}};
    };
    j["physics_ms"] = phase(physicsSeconds);
    j["behaviour_ms"] = phase(behaviourSeconds);
    j["render_ms"] = phase(renderSeconds);
    j["prefs_save_ms"] = {{"total", Ms(prefsSaveSeconds)},
                          {"per_frame", Ms(prefsSaveSeconds / n)},
                          {"saves", prefsSaves}};
    // The cost was summed over the costed frames only, so it has its own divisor.
    j["cost_ms_per_frame"] = CostJson(cost, std::max(costedFrames, 1));
    auto one = [](double v) { return std::round(v * 10) / 10; };
    j["render_per_frame"] = {{"draws", one(render.draws)},
                             {"draws_max", render.drawsMax},
                             {"batches", one(render.batches)},
                             {"triangles", std::round(render.triangles)},
                             {"shadow_casters", one(render.shadowCasters)},
                             {"visible_renderers", one(render.visibleRenderers)}};
    j["population"] = {{"pedestrians", one(population.pedestrians)},
                       {"ragdolls", one(population.ragdolls)},
                       {"traffic_cars", one(population.trafficCars)},
                       {"particles", one(population.particles)}};
    // The frame rate keeps one decimal: a mean of 0.0167 s gives round(598.8) / 10 = 59.9. A mean
    // of 0 prints 0 and avoids the division.
    if (windowed)
        j["window_ms"] = {{"frame_p50", Ms(wallP50)},
                          {"frame_mean", Ms(wallMean)},
                          {"frame_p99", Ms(wallP99)},
                          {"fps_mean", wallMean > 0 ? std::round(10 / wallMean) / 10 : 0.0},
                          {"empty_frame_p50", Ms(emptyP50)},
                          {"empty_frame_mean", Ms(emptyMean)},
                          {"empty_frames", emptyFrames},
                          {"ratio_to_empty", emptyMean > 0 ? std::round(wallMean / emptyMean * 100) / 100 : 0.0}};
    j["scene_load_ms"] = Ms(sceneLoadSeconds);
    j["peak_rss_kb"] = peakRssKb;
    // A negative value means no floor was measured, and both keys are left out. A floor of 0 gives
    // a null ratio; a mean frame of 6 ms over a floor of 2 ms gives 3.
    if (physicsFloorSeconds >= 0) {
        const double floorPerFrame = physicsFloorSeconds / n;
        j["physics_floor_ms_per_frame"] = Ms(floorPerFrame);
        j["ratio_to_floor"] = floorPerFrame > 0
                                  ? nlohmann::ordered_json(std::round(frameMean / floorPerFrame * 100) / 100)
                                  : nlohmann::ordered_json(nullptr);
    }
    return j;
}

// The returned function holds a reference, so the physics system must outlive it.
// Time::inFixedTimeStep is true while it steps and false afterwards, as the steps run outside the
// engine's own frame.
std::function<double(int steps)> PhysicsFloorOf(EngineSystem& physics) {
    return [&physics](int steps) {
        auto start = Clock::now();
        Time::inFixedTimeStep = true;
        for (int i = 0; i < steps; ++i) physics.PhysicsStep(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
        return Since(start);
    };
}

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number follows the six characters of the label; strtol skips the blanks before it and
    // stops at the unit. Where the file can't be opened the loop never runs and the result is -1.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}
