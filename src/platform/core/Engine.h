#pragma once
// The engine: owns every object, runs the frame loop, routines, delayed calls,
// destruction and scene loads. One per process (tests make one per test).
//
// One frame, in order (docs/frame-order.md says the same):
//   1. systems BeginFrame (input sampling, services), then work posted from other threads
//   2. physics, while the accumulator holds a fixed step: pending Starts, every FixedUpdate,
//      systems PhysicsStep (world step, contact callbacks), routines waiting for the step
//   3. pending Starts, every Update (objects in creation order)
//   4. routines waiting for a frame, seconds or a condition; delayed calls (Invoke)
//   5. systems AdvanceTweens (tweens, then animators and rigs)
//   6. every LateUpdate
//   7. systems Render, end-of-frame destruction, systems EndFrame, then a pending scene load
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

// A platform module that takes part in the frame (physics, render, input, audio, tweens...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    virtual void AdvanceTweens(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Before the objects of the outgoing scene are destroyed, and after the new one is live.
    virtual void SceneUnloading() {}
    virtual void SceneLoaded() {}
    // How the cost profile names it.
    virtual const char* SystemName() const { return "other"; }
};

struct FrameStats {
    int physicsSteps = 0;
    double physicsSeconds = 0;    // FixedUpdates plus world steps
    double behaviourSeconds = 0;  // Update, routines, LateUpdate
    double renderSeconds = 0;
};

// Where a stretch of frames went, summed while Engine::profile points here: every system's
// hooks by system, every FixedUpdate, Update and LateUpdate by component type, routines and
// delayed calls together. Entries are added the first time they cost anything and kept, so a
// steady run adds nothing.
struct CostProfile {
    struct Entry {
        const char* name;
        double seconds = 0;
        int64_t calls = 0;
    };
    std::vector<Entry> systems, behaviours;
    double routineSeconds = 0;

    void Add(std::vector<Entry>& into, const char* name, double seconds, int64_t calls);
    void Clear() { *this = {}; }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // One whole frame with the given unscaled frame time.
    void RunFrame(float unscaledDeltaTime);
    // Loads the scene with build index 0 (or the named one) at once.
    bool LoadFirstScene(std::string_view name = {});
    // Sends quit callbacks and tears every object down.
    void Shutdown();

    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    bool measureFrameStats = false;
    const FrameStats& lastFrameStats() const { return stats_; }
    // While set, frames add their cost by system and behaviour type here (a clock read per
    // behaviour call).
    CostProfile* profile = nullptr;

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);

    int liveObjectCount() const;

    struct Impl;  // the core's own state (EngineImpl.h)

private:
    friend Impl& EngineState();
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;
    friend class Routine;
    friend class SceneManager;
    friend GameObject* Instantiate(const GameObject*, Transform*);
    friend void Destroy(Object*, float);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(GameObject*);
    friend void engine_detail::ForEachLiveObject(bool, const std::function<bool(GameObject*)>&);
    std::unique_ptr<Impl> impl_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    FrameStats stats_;
};
