/*
 * Takes a script and a benchmark from the command line to the engine. Prepare parses and keeps the
 * script, Attach moves it into a runner registered as an engine system, and RunBenchmark gathers
 * the options and the app's hooks into one BenchOptions and prints the report.
 */
#include "app/automation/AutomationSession.h"

#include <iostream>

#include "app/automation/Bench.h"
#include "platform/core/Engine.h"
#include "platform/render/Screenshot.h"

bool AutomationSession::Prepare(const AppOptions& options) {
    options_ = options;
    if (options.script.empty()) return true;
    script_ = LoadScriptFile(options.script, std::cerr);
    return script_.has_value();
}

void AutomationSession::Attach(Engine& engine, bool windowed) {
    if (!script_) return;
    ScriptRunner::Options runnerOptions;
    runnerOptions.quitAtEnd = !benchmarking();  // a benchmark's player may stop; the clock does not
    if (windowed)
        runnerOptions.screenshot = [](const std::string& path, std::string&) {
            Screenshot::Request(path);  // a failed write is logged by the renderer
            return true;
        };
    runner_ = std::make_unique<ScriptRunner>(std::move(*script_), std::move(runnerOptions));
    script_.reset();
    // The engine gets a bare pointer while this session owns the runner, so the session must live
    // for as long as the engine uses its systems.
    engine.AddSystem(runner_.get());
}

int AutomationSession::RunBenchmark(Engine& engine) {
    BenchOptions bench;
    bench.scene = options_.benchScene;
    bench.seconds = options_.benchSeconds;
    bench.dt = options_.dt;
    bench.physicsFloor = physicsFloor;
    bench.prefsFlush = prefsFlush;
    bench.present = present;
    bench.drawWorld = drawWorld;
    BenchReport report;
    if (!RunBench(engine, bench, report)) return 1;
    std::cout << report.ToJson().dump() << std::endl;
    return engine.exitCode();
}
