/*
 * Runs the whole process from command line to exit code. RunApp parses the options, opens the log,
 * checks the game data, loads preferences and services, builds the systems as local objects, and
 * hands over to a benchmark, the windowed loop or the headless loop. The order matters: later
 * stages use what earlier ones set up, and the locals are destroyed in reverse order on return.
 * Exit code 2 means a bad command line and 1 a failed start; help and version give 0, and
 * otherwise the chosen run supplies the code.
 */
#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/MainLoop.h"
#include "app/automation/AutomationSession.h"
#include "app/automation/Bench.h"
#include "content/Pedestrians.h"
#include "content/Scenes.h"
#include "content/ShippedData.h"
#include "content/sound/GameSounds.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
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
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsFlush.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace {
// Console and log file; the file lives beside the saves so a player can send it to us.
class LogOutputs {
public:
    // The sink writes through file_, so file_ must outlive it: the file is built before the sink
    // is added, and members are destroyed only after the destructor body has removed the sink.
    LogOutputs() : file_(PersistentData::File("torquetown.log"), stderr) {
        sink_ = Debug::AddSink([this](LogLevel level, const std::string& line) { file_.Write(level, line); });
    }
    ~LogOutputs() { Debug::RemoveSink(sink_); }

private:
    LogFile file_;
    int sink_;
};

std::string SceneNameList() {
    std::string list;
    for (const std::string& name : SceneManager::Names()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

ServicesConfig LoadServices(const AppOptions& o) {
    ServicesConfig services;
    auto file = o.servicesFile.empty() ? GameData::File("services.json") : std::filesystem::path(o.servicesFile);
    LoadServicesConfig(file, services);
    // Command-line values are applied after the file, so they win over it. The seed is copied only
    // when --seed was given, because o.seed holds a default that would otherwise replace the
    // file's seed.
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
        // Losing focus counts as a pause: the engine gets focus false, then pause true, and the
        // background notice follows. Regaining focus sends the opposite values in the same order.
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
    // Made only after the data root is set, because the log file's path is taken from that root on
    // construction.
    LogOutputs logOutputs;
    Debug::Log("Torque Town " + std::string(TT_VERSION) + ", data in " + PersistentData::Root().string());

    // A game without its own data would play something else: stop and say why instead.
    std::string looked, damage;
    const std::filesystem::path gameData = FindGameData(argv[0], looked);
    if (gameData.empty()) damage = "cannot find the game's data folder (looked in " + looked + "); set TT_DATA to it";
    else GameData::SetRoot(gameData);
    // Runs only when the folder was found. The check fills damage with the reason, and the next
    // line wraps it in a full sentence.
    if (damage.empty() && !CheckShippedData(damage))
        damage = "the game's data is damaged: " + damage + ". Reinstall the game, or set TT_DATA to a good copy";
    if (!damage.empty()) {
        Debug::LogError(damage);
        if (!o.headless) Window::ShowError("Torque Town cannot start", damage);
        return 1;
    }

    Random::InitState(o.seed);
    RemoveStaleTempFiles(PersistentData::Root());
    PlayerPrefs::Load();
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
    // Starting the window can fail even though a display was found; windowed then turns false, and
    // the screen size, the audio and the main loop all take the headless path.
    if (windowed) windowed = render.StartWindowed({o.width, o.height, o.fullscreen, true, "Torque Town"});
    if (windowed) {
        AdOverlay::SetInteractive(true);
        FollowFocus(engine);
    } else {
        Viewport::SetSize(o.width, o.height);
    }
    AudioSystem audio(AudioOptions{.mute = o.mute, .headless = !windowed});
    // Last, so a frame's changes are written once everything in the frame has made them.
    PrefsFlush prefsFlush;
    automation.prefsFlush = &prefsFlush;

    AddGameSounds();
    RegisterScenes();
    int code = 0;
    // Tested after RegisterScenes, so that the lookup and the names in the message cover the
    // registered scenes. An unknown name sets the code instead of returning, so the shutdown and
    // the flush below still run.
    if (!o.benchScene.empty() && !SceneManager::Exists(o.benchScene)) {
        Debug::LogError("Unknown scene '" + o.benchScene + "' to benchmark; the scenes are: " + SceneNameList());
        code = 1;
    } else if (automation.benchmarking()) {
        code = automation.RunBenchmark(engine);
    } else if (!engine.LoadFirstScene(o.scene)) {
        Debug::LogError("Unknown start scene '" + o.scene + "'; the scenes are: " + SceneNameList());
        code = 1;
    } else {
        // With --frames and --screenshot together the picture is of the last frame: --frames 30
        // moves screenshotFrame from its default 90 to 30.
        if (o.frames > 0 && !o.screenshot.empty()) o.screenshotFrame = o.frames;
        code = windowed ? RunWindowed(engine, render, o) : RunHeadless(engine, o);
    }
    // Shut down before the flush, so that a preference changed while the engine stops is still
    // written.
    engine.Shutdown();
    prefsFlush.Flush();
    return code;
}
