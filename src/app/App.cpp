#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "content/Scenes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/services/Device.h"
#include "platform/services/ServicesSystem.h"
#include "platform/storage/GameData.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"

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

int RunHeadless(Engine& engine, const AppOptions& o) {
    for (int frame = 0; !engine.quitRequested(); ++frame) {
        if (o.frames >= 0 && frame >= o.frames) break;
        engine.RunFrame(o.dt);
    }
    return engine.exitCode();
}
}  // namespace

int RunApp(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "torquetown: " << parsed.error << "\n\n" << UsageText();
        return 2;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << "torquetown " << TT_VERSION << "\n";
        return 0;
    }

    LogLevel level = LogLevel::Info;
    ParseLogLevel(o.logLevel, level);
    Debug::SetLevel(level);
    if (!o.dataDir.empty()) PersistentData::SetRoot(o.dataDir);
    LogOutputs logOutputs;
    Debug::Log("Torque Town " + std::string(TT_VERSION) + ", data in " + PersistentData::Root().string());

    Random::InitState(o.seed);
    PlayerPrefs::Load();
    GameData::SetRoot(TT_SOURCE_DATA_DIR);

    ServicesConfig services;
    LoadServicesConfig(o.servicesFile.empty() ? GameData::File("services.json") : std::filesystem::path(o.servicesFile),
                       services);
    if (!o.remoteConfigUrl.empty()) services.remoteConfig.url = o.remoteConfigUrl;
    if (o.seedGiven) services.seed = o.seed;

    Engine engine;
    ServicesSystem servicesSystem(services);
    if (o.deviceMemoryMB > 0) Device::SetSystemMemoryOverrideMB(o.deviceMemoryMB);
    TweenSystem tweens;
    AnimationSystem animation;
    AudioSystem audio(AudioOptions{.mute = o.mute, .headless = o.headless});

    RegisterScenes();
    if (!engine.LoadFirstScene(o.scene)) {
        Debug::LogError("Unknown start scene '" + o.scene + "'");
        return 1;
    }

    int code = RunHeadless(engine, o);
    engine.Shutdown();
    if (PlayerPrefs::IsDirty()) PlayerPrefs::Save();
    return code;
}
