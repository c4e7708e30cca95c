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
#include "platform/storage/PrefsFlush.h"

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Ms(double seconds) {
    return std::round(seconds * 1e7) / 1e4;
}  // to 0.1 microsecond
}  // namespace

bool RunBench(Engine& engine, const BenchOptions& options, BenchReport& report) {
    report = {};
    report.scene = options.scene;
    report.seconds = options.seconds;
    report.dt = options.dt;

    auto loadStart = Clock::now();
    if (!engine.LoadFirstScene(options.scene)) return false;
    report.sceneLoadSeconds = Since(loadStart);

    const int frames = static_cast<int>(std::ceil(options.seconds / options.dt - 1e-6));
    FrameHistogram samples;
    const int savesBefore = options.prefsFlush ? options.prefsFlush->saves() : 0;
    const double saveSecondsBefore = options.prefsFlush ? options.prefsFlush->saveSeconds() : 0;
    engine.measureFrameStats = true;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        auto start = Clock::now();
        engine.RunFrame(options.dt);
        samples.Add(Since(start));
        const FrameStats& s = engine.lastFrameStats();
        report.physicsSteps += s.physicsSteps;
        report.physicsSeconds += s.physicsSeconds;
        report.behaviourSeconds += s.behaviourSeconds;
        report.renderSeconds += s.renderSeconds;
    }
    engine.measureFrameStats = false;

    report.frames = static_cast<int>(samples.Count());
    report.frameMean = samples.Mean();
    report.frameP50 = samples.Percentile(50);
    report.frameP95 = samples.Percentile(95);
    report.frameP99 = samples.Percentile(99);
    report.frameMax = samples.Max();
    if (options.prefsFlush) {
        report.prefsSaves = options.prefsFlush->saves() - savesBefore;
        report.prefsSaveSeconds = options.prefsFlush->saveSeconds() - saveSecondsBefore;
    }
    if (options.physicsFloor && report.physicsSteps > 0)
        report.physicsFloorSeconds = options.physicsFloor(report.physicsSteps);
    report.peakRssKb = PeakResidentKb();
    return true;
}

nlohmann::ordered_json BenchReport::ToJson() const {
    nlohmann::ordered_json j;
    j["bench"] = scene;
    j["seconds"] = seconds;
    j["dt"] = ShortestDouble(dt);
    j["frames"] = frames;
    j["physics_steps"] = physicsSteps;
    j["frame_cpu_ms"] = {{"mean", Ms(frameMean)},
                         {"p50", Ms(frameP50)},
                         {"p95", Ms(frameP95)},
                         {"p99", Ms(frameP99)},
                         {"max", Ms(frameMax)}};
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
    j["scene_load_ms"] = Ms(sceneLoadSeconds);
    j["peak_rss_kb"] = peakRssKb;
    if (physicsFloorSeconds >= 0) {
        const double floorPerFrame = physicsFloorSeconds / n;
        j["physics_floor_ms_per_frame"] = Ms(floorPerFrame);
        j["ratio_to_floor"] = floorPerFrame > 0
                                  ? nlohmann::ordered_json(std::round(frameMean / floorPerFrame * 100) / 100)
                                  : nlohmann::ordered_json(nullptr);
    }
    return j;
}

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
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}
