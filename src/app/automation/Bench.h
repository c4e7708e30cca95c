#pragma once
// Benchmark mode: one scene run headless for a stretch of game time, measured frame by frame.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Population.h"
#include "platform/core/Engine.h"

class PrefsFlush;

struct BenchOptions {
    std::string scene;
    double seconds = 10;  // unscaled game time, so a paused game still ends
    // Run first and not measured: the crowd placed, the traffic out, the first loads done.
    double warmupSeconds = 2;
    float dt = 1.0f / 60.0f;
    // Seconds spent stepping only the physics world `steps` fixed steps, no behaviours:
    // the floor a whole frame is compared with. Unset: the floor is not reported.
    std::function<double(int steps)> physicsFloor;
    // The app's write-through of the preference store, whose cost the report shows.
    const PrefsFlush* prefsFlush = nullptr;
    // In a window: shows the frame (events, swap); each frame is timed with it. Set together
    // with `drawWorld`, which the run calls with false for a second stretch of empty frames
    // (clear and UI only) and with true after it.
    std::function<void()> present;
    std::function<void(bool)> drawWorld;
};

// Means per measured frame of what the renderer was asked to draw.
struct BenchRenderCounts {
    double draws = 0, batches = 0, triangles = 0, shadowCasters = 0, visibleRenderers = 0;
    int drawsMax = 0;
};

struct BenchPopulation {
    double pedestrians = 0, ragdolls = 0, trafficCars = 0, particles = 0;  // means per frame
};

struct BenchReport {
    std::string scene;
    double seconds = 0;
    double warmupSeconds = 0;
    float dt = 0;
    int frames = 0;        // timed: the figures below but `cost` come from these
    int costedFrames = 0;  // the frames between them, where `cost` was summed
    int physicsSteps = 0;
    double frameMean = 0, frameP50 = 0, frameP95 = 0, frameP99 = 0, frameMax = 0;  // seconds
    double physicsSeconds = 0, behaviourSeconds = 0, renderSeconds = 0;            // totals
    double prefsSaveSeconds = 0;  // writing the preference store through, total
    int prefsSaves = 0;
    double sceneLoadSeconds = 0;
    long peakRssKb = -1;              // -1: not known on this system
    double physicsFloorSeconds = -1;  // total for physicsSteps steps; -1: not measured
    // In a window: wall time of the scene's frames and of the empty frames after them.
    bool windowed = false;
    double wallP50 = 0, wallMean = 0, wallP99 = 0, emptyP50 = 0, emptyMean = 0;
    int emptyFrames = 0;
    BenchRenderCounts render;
    BenchPopulation population;
    CostProfile cost;  // by system and behaviour type, totals

    // One JSON object; times in milliseconds.
    nlohmann::ordered_json ToJson() const;
};

// Loads the scene into `engine` and runs it, stopping early if the game or a script asks to
// quit. False (logged) when the scene is unknown.
bool RunBench(Engine& engine, const BenchOptions& options, BenchReport& report);

// A floor that steps the given physics system on its own.
std::function<double(int steps)> PhysicsFloorOf(EngineSystem& physics);

// Peak resident memory of this process (VmHWM), -1 when unknown.
long PeakResidentKb();
