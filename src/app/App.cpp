#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/automation/AutomationSession.h"
#include "app/automation/Bench.h"
#include "content/Pedestrians.h"
#include "content/Scenes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Viewport.h"
#include "platform/render/Window.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/services/Device.h"
#include "platform/services/ServicesSystem.h"
#include "platform/storage/GameData.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace {
// Console and log file; the file lives beside the saves so a player can send it to us.
class LogOutputs {
public:
    LogOutputs() {
        auto path = PersistentData::File("torquetown.log");
        file_.open(path, std::ios::out | std::ios::trunc);
        if (!file_) std::fprintf(stderr, "[warning] cannot write the log file %s\n", path.string().c_str());
        sink_ = Debug::AddSink([this](LogLevel level, const std::string& line) {
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
            if (file_) file_ << '[' << LogLevelName(level) << "] " << line << '\n' << std::flush;
        });
    }
    ~LogOutputs() { Debug::RemoveSink(sink_); }

private:
    std::ofstream file_;
    int sink_;
};

ServicesConfig LoadServices(const AppOptions& o) {
    ServicesConfig services;
    auto file = o.servicesFile.empty() ? GameData::File("services.json") : std::filesystem::path(o.servicesFile);
    LoadServicesConfig(file, services);
    if (!o.remoteConfigUrl.empty()) services.remoteConfig.url = o.remoteConfigUrl;
    if (o.seedGiven) services.seed = o.seed;
    return services;
}

// The screen size reaches the UI, the pointer and the advert overlay from one place.
void FollowScreenSize() {
    Viewport::onSizeChanged().AddListener([](int w, int h) {
        Screen::SetSize(w, h);
        AdOverlay::SetScreenSize(w, h);
    });
}

void FollowFocus(Engine& engine) {
    Window::onFocusChanged().AddListener([&engine](bool focused) {
        engine.BroadcastApplicationFocus(focused);
        engine.BroadcastApplicationPause(!focused);
        if (focused) AppStateNotifier::RaiseForeground();
        else AppStateNotifier::RaiseBackground();
    });
}
}  // namespace

int RunApp(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "torquetown: " << parsed.error << "\n\n" << UsageText();
        return 2;
    }
    AppOptions o = parsed.options;
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << "torquetown " << TT_VERSION << "\n";
        return 0;
    }
    if (!o.benchScene.empty()) o.headless = true;

    LogLevel level = LogLevel::Info;
    ParseLogLevel(o.logLevel, level);
    Debug::SetLevel(level);
    if (!o.dataDir.empty()) PersistentData::SetRoot(o.dataDir);
    LogOutputs logOutputs;
    Debug::Log("Torque Town " + std::string(TT_VERSION) + ", data in " + PersistentData::Root().string());

    Random::InitState(o.seed);
    PlayerPrefs::Load();
    GameData::SetRoot(TT_SOURCE_DATA_DIR);
    ServicesConfig services = LoadServices(o);

    AutomationSession automation;
    if (!automation.Prepare(o)) return 1;

    bool windowed = !o.headless && Window::DisplayAvailable();
    if (!o.headless && !windowed) Debug::LogWarning("No display found; running headless");

    // Systems join the frame in the order they are made: the script first, so its input
    // counts in the same frame; the UI after input and before the renderer.
    Engine engine;
    automation.Attach(engine, windowed);
    InputSystem input;
    engine.AddSystem(&input);
    UiSystem ui;
    engine.AddSystem(&ui);
    ServicesSystem servicesSystem(services);
    if (o.deviceMemoryMB > 0) Device::SetSystemMemoryOverrideMB(o.deviceMemoryMB);
    if (o.crowd >= 0) SetCrowdOverride(o.crowd);
    PhysicsSystem physics;
    automation.physicsFloor = PhysicsFloorOf(physics);
    TweenSystem tweens;
    AnimationSystem animation;
    FollowScreenSize();
    RenderSystem render;
    if (windowed) windowed = render.StartWindowed({o.width, o.height, o.fullscreen, true, "Torque Town"});
    if (windowed) {
        AdOverlay::SetInteractive(true);
        FollowFocus(engine);
    } else {
        Viewport::SetSize(o.width, o.height);
    }
    AudioSystem audio(AudioOptions{.mute = o.mute, .headless = !windowed});

    RegisterScenes();
    int code = 0;
    if (automation.benchmarking()) {
        code = automation.RunBenchmark(engine);
    } else if (!engine.LoadFirstScene(o.scene)) {
        Debug::LogError("Unknown start scene '" + o.scene + "'");
        code = 1;
    } else {
        if (o.frames > 0 && !o.screenshot.empty()) o.screenshotFrame = o.frames;
        code = windowed ? RunWindowed(engine, render, o) : RunHeadless(engine, o);
    }
    engine.Shutdown();
    if (PlayerPrefs::IsDirty()) PlayerPrefs::Save();
    return code;
}
