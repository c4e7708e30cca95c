#include "app/automation/Bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numeric>
#include <vector>

#include "app/automation/ScriptValues.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Nearest rank on sorted samples.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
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
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(std::max(frames, 0)));
    engine.measureFrameStats = true;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        auto start = Clock::now();
        engine.RunFrame(options.dt);
        samples.push_back(Since(start));
        const FrameStats& s = engine.lastFrameStats();
        report.physicsSteps += s.physicsSteps;
        report.physicsSeconds += s.physicsSeconds;
        report.behaviourSeconds += s.behaviourSeconds;
        report.renderSeconds += s.renderSeconds;
    }
    engine.measureFrameStats = false;

    report.frames = static_cast<int>(samples.size());
    if (!samples.empty()) {
        report.frameMean =
            std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
        std::sort(samples.begin(), samples.end());
        report.frameP50 = Percentile(samples, 50);
        report.frameP95 = Percentile(samples, 95);
        report.frameP99 = Percentile(samples, 99);
        report.frameMax = samples.back();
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
