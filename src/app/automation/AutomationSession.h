#pragma once
// What the command line asks of automation: a script to play (--script) and a benchmark
// to run (--bench SCENE --seconds S). The app calls, in order:
//   Prepare(options)  before the engine exists: a script with a typo fails here (exit 1)
//   Attach(engine, windowed)  right after making the engine, before any other system
//   RunBenchmark(engine) instead of the main loop when benchmarking()
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/automation/ScriptRunner.h"

class Engine;
class PrefsFlush;

class AutomationSession {
  public:
    bool Prepare(const AppOptions& options);
    // In a window, script screenshots are taken at the end of the frame's rendering.
    void Attach(Engine& engine, bool windowed);

    bool benchmarking() const { return !options_.benchScene.empty(); }
    // Loads and measures the scene, prints one JSON object on standard output; the exit code.
    int RunBenchmark(Engine& engine);

    // Filled by the app once it has a physics system: PhysicsFloorOf(physics) (Bench.h).
    std::function<double(int steps)> physicsFloor;
    // Filled by the app: the preference write-through whose cost the report shows.
    const PrefsFlush* prefsFlush = nullptr;
    // Filled by the app for a benchmark in the window (BenchOptions::present, drawWorld).
    std::function<void()> present;
    std::function<void(bool)> drawWorld;

  private:
    AppOptions options_;
    std::optional<Script> script_;
    std::unique_ptr<ScriptRunner> runner_;
};
