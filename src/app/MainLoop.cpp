/*
 * Runs the engine frame by frame until it is asked to quit or a frame limit is reached. The
 * windowed loop feeds events to input, measures the time since the last frame, runs the frame,
 * saves a due screenshot and then swaps. The headless loop only runs frames of a fixed length.
 */
#include "app/MainLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/storage/PersistentData.h"

namespace {
// A long stall (a debugger, a dragged window) must not turn into one huge step.
constexpr float kLongestFrame = 0.25f;

void HandleDeveloperKeys(RenderSystem& render) {
    if (Input::GetKeyDown(KeyCode::F12))
        Screenshot::Request(Screenshot::NextNumberedPath(PersistentData::Root()).string());
    if (Input::GetKeyDown(KeyCode::F3)) render.overlay.Toggle();
}
}  // namespace

int RunWindowed(Engine& engine, RenderSystem& render, const AppOptions& o) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !engine.quitRequested(); ++frame) {
        Window::PollEvents([](const SDL_Event& e) { Input::FeedEvent(e); });
        if (Window::ShouldClose()) engine.RequestQuit(0);
        auto now = Clock::now();
        float dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
        last = now;
        engine.RunFrame(dt);
        HandleDeveloperKeys(render);
        // frame counts from 0 and screenshotFrame from 1, so 1 means the first frame. With no
        // frame limit the picture also ends the run, after this swap.
        if (!o.screenshot.empty() && frame + 1 == o.screenshotFrame) {
            Screenshot::SaveScreenshot(o.screenshot);
            if (o.frames < 0) engine.RequestQuit(0);
        }
        Window::Swap();
        // Tested after the frame, so a limit of 0 still runs one here; RunHeadless tests first and
        // runs none.
        if (o.frames >= 0 && frame + 1 >= o.frames) break;
    }
    return engine.exitCode();
}

int RunHeadless(Engine& engine, const AppOptions& o) {
    if (!o.screenshot.empty()) Debug::LogWarning("--screenshot needs the window; none is written headless");
    for (int frame = 0; !engine.quitRequested(); ++frame) {
        if (o.frames >= 0 && frame >= o.frames) break;
        engine.RunFrame(o.dt);
    }
    return engine.exitCode();
}
