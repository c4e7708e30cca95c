#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Random.h"

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;
    unsigned seed = Random::kDefaultRunSeed;
    bool seedGiven = false;
    float dt = 1.0f / 60.0f;
    std::string scene;
    std::string logLevel = "info";
    int frames = -1;  // headless: quit after this many frames
    bool mute = false;
    std::string servicesFile;   // empty: data/services.json
    std::string remoteConfigUrl;
    int deviceMemoryMB = -1;    // test override of the device memory
    int crowd = -1;             // pedestrians out from the start (benchmarks, tests)
    int traffic = -1;           // traffic cars round the player (benchmarks, tests)
    std::string quality;        // empty: the player's setting
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string screenshot;     // window: write the frame after screenshotFrame frames
    int screenshotFrame = 90;
    std::string script;      // automation script to play
    std::string benchScene;  // benchmark mode: measure this scene, print JSON, quit
    double benchSeconds = 10;
    bool benchSecondsGiven = false;
    bool benchWindow = false;  // measure the bench in the window
};

struct ParseResult {
    AppOptions options;
    std::string error;  // non-empty: print usage, exit 2
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
