#pragma once
// Plays an automation script against the running game. Add it to the engine before any
// other system: its BeginFrame runs first, so the keys and clicks it makes are sampled
// in the same frame. Each frame it runs commands until one needs frames to pass (wait,
// frames, until, key tap), then lets the frame run. The end of the script, `quit` or the
// first failure asks the engine to quit (code 1 on failure, after "name:line: message"
// on the error stream). Every print is one JSON line on the output stream.
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/automation/Script.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"

class ScriptRunner final : public EngineSystem {
  public:
    const char* SystemName() const override { return "script"; }
    struct Options {
        std::ostream* out = &std::cout;
        std::ostream* err = &std::cerr;
        // Benchmarks keep the game running after the script's last command.
        bool quitAtEnd = true;
        // Takes the window's picture of the current frame; false with `error` on failure.
        // Unset when headless: screenshots are then skipped with a warning.
        std::function<bool(const std::string& path, std::string& error)> screenshot;
    };

    ScriptRunner(Script script, Options options);
    ScriptRunner(Script script) : ScriptRunner(std::move(script), Options{}) {}
    ~ScriptRunner() override;
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void BeginFrame() override;

    // The script ran to its end, quit or failed.
    bool finished() const { return finished_; }

  private:
    enum class Flow { Next, Hold, Stop };
    Flow Run(const ScriptCommand& c);
    Flow Until(const ScriptCommand& c, const std::function<bool(std::string& why)>& holds);
    Flow Drag(const ScriptCommand& c);
    Flow Type(const ScriptCommand& c);
    bool ClickWidget(GameObject* go, std::string& error);
    Flow Fail(const ScriptCommand& c, const std::string& message);
    Flow Print(const ScriptCommand& c, const char* what, nlohmann::json value,
               const std::function<void(nlohmann::ordered_json&)>& extra = {});
    bool LogContains(const std::string& text) const;
    void Finish(int code);

    Script script_;
    Options options_;
    size_t next_ = 0;
    bool resuming_ = false;  // the current command already started on an earlier frame
    double holdUntil_ = 0;   // unscaled time for wait and until
    int holdFrame_ = 0;      // frame count for frames
    int stage_ = 0;          // step of a command that spans frames
    struct DragState {
        Vector2 from, by;
        double start = 0, seconds = 0;
        bool released = false;
    } drag_;
    bool finished_ = false;
    int logSink_ = 0;
    std::vector<std::string> log_;
};
