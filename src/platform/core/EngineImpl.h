/*
 * One list owns the objects, while the per-phase behaviour lists, the start queue and the deferral
 * batch hold plain pointers, so a behaviour's entries have to be blanked before it is freed.
 * Removal has two steps: entries are nulled or marked in place, and a flag asks for a later
 * compaction. New objects go through Register, which wakes them at once or parks them until the
 * outermost deferral ends.
 */
#pragma once
// The engine's private state, shared by the core's own source files only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

struct RoutineTask {
    int id = 0;
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    GameObject* ownerObject = nullptr;
    int parentId = 0;
    bool running = false;
    bool finished = false;
    int sinceStep = 0;
};

struct Invocation {
    std::string name;
    Behaviour* owner = nullptr;
    double due = 0;
    float repeatRate = 0;
    int sinceFrame = 0;
    std::function<void()> call;
    // Set by Unlist when the owner is destroyed; the entry keeps its place in the list.
    bool cancelled = false;
};

struct PendingDestroy {
    std::shared_ptr<ObjectLife> life;
    double due = 0;
};

struct SceneEntry {
    std::string name;
    int buildIndex = -1;
    SceneManager::Builder build;
};

struct PendingLoad {
    const SceneEntry* entry = nullptr;
    std::shared_ptr<AsyncOperation> op;  // empty for a single (immediate) load
};

struct Engine::Impl {
    std::vector<std::unique_ptr<GameObject>> objects;
    bool objectsNeedCompaction = false;

    // Unlist writes null here instead of erasing, so a walk must skip empty entries, and its
    // indexes stay valid when a callback destroys a behaviour.
    std::vector<Behaviour*> fixedList, updateList, lateList;
    bool listsNeedCompaction = false;
    std::vector<Behaviour*> startQueue;

    std::vector<std::unique_ptr<RoutineTask>> tasks;
    int nextTaskId = 1;
    int fixedStepCount = 0;

    std::vector<Invocation> invocations;
    std::vector<PendingDestroy> destroys;

    std::vector<EngineSystem*> systems;

    std::unique_ptr<Scene> activeScene;
    Scene keptScene;
    std::vector<SceneEntry> registry;
    std::unique_ptr<PendingLoad> pendingLoad;

    // Nesting count of BeginDeferred. While it is above zero, objects from GameObject::Create are
    // born dormant and collect in `deferred`.
    int deferDepth = 0;
    std::vector<GameObject*> deferred;

    double accumulator = 0;
    bool shutDown = false;
    bool firstSceneLoaded = false;

    // objects
    void Register(std::unique_ptr<GameObject> go);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void BeginDeferred() { ++deferDepth; }
    void EndDeferred();
    void Compact();

    // components
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void Unlist(Behaviour* b);

    // frame phases
    void RunPendingStarts();
    void ResumeRoutines(bool fixedStep);
    void RunInvocations();
    void ProcessDestroys(bool all);
    void ProcessSceneLoad();
    void PerformLoad(const SceneEntry& entry);

    // routines
    RoutineTask* FindTask(int id);
    void ResumeTask(RoutineTask* t);
    void StopTask(RoutineTask* t);
    void StopRoutinesOf(GameObject* go);
    void StopRoutinesOf(Behaviour* b);
    RoutineTask* StartTask(Behaviour* owner, Routine::Handle h, int parentId);

    const SceneEntry* FindScene(std::string_view name) const;
    const SceneEntry* FindScene(int index) const;
};

Engine::Impl& EngineState();
