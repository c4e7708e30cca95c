/*
 * Runs the game loop and owns the lifetime of objects, scenes and routines. RunFrame sets the Time
 * values, then takes systems, physics steps, behaviour updates, routines, tweens and rendering in
 * a fixed order. Destroy and the scene manager's loads only queue work during a frame; it is
 * carried out after rendering, and Compact then drops the dead entries. Shared state sits in
 * Engine::Impl, which free functions reach through g_engine, so an engine must exist before they
 * are called.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/core/EngineImpl.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"

namespace {
// Set by the first engine and cleared only by that engine's destructor.
Engine* g_engine = nullptr;

class StopWatch {
public:
    explicit StopWatch(bool on) : on_(on) {
        if (on_) start_ = std::chrono::steady_clock::now();
    }
    double Seconds() const {
        // When switched off, the watch never reads the clock and reports 0.
        if (!on_) return 0;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    bool on_;
    std::chrono::steady_clock::time_point start_;
};

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

template <class F>
void ForEachListed(std::vector<Behaviour*>& list, CostProfile* profile, F&& call) {
    // Behaviours added during the pass wait for the next frame.
    if (!profile) {
        // Entries are read by index and the count is taken once, because a callback may append to
        // the vector and move its storage. Null slots are removed entries waiting for Compact. The
        // state is tested right before the call, so a behaviour disabled earlier in the pass is
        // skipped.
        for (size_t i = 0, n = list.size(); i < n; ++i) {
            Behaviour* b = list[i];
            if (b && b->isActiveAndEnabled() && b->started()) call(b);
        }
        return;
    }
    // Neighbours of one type are timed as one stretch: fewer clock reads for pooled crowds.
    const char* type = nullptr;
    int64_t calls = 0;
    Clock::time_point start;
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->isActiveAndEnabled() || !b->started()) continue;
        const char* name = b->TypeName();
        // A change of name closes the running stretch. The order A A B A makes three stretches: A
        // with 2 calls, B with 1, A with 1; Add sums both A stretches into one entry.
        if (name != type) {
            if (type) profile->Add(profile->behaviours, type, Since(start), calls);
            type = name;
            calls = 0;
            start = Clock::now();
        }
        ++calls;
        call(b);
    }
    // The last stretch has no following type to close it, so it is booked here; an empty pass
    // leaves type null and books nothing.
    if (type) profile->Add(profile->behaviours, type, Since(start), calls);
}

template <class F>
void TimedRoutines(CostProfile* profile, F&& run) {
    if (!profile) return run();
    const auto start = Clock::now();
    run();
    profile->routineSeconds += Since(start);
}

template <class F>
void ForEachSystem(std::vector<EngineSystem*>& systems, CostProfile* profile, F&& call) {
    // The loop holds iterators into the list, so call must not add or remove systems.
    for (auto* sys : systems) {
        if (!profile) {
            call(sys);
            continue;
        }
        const auto start = Clock::now();
        call(sys);
        profile->Add(profile->systems, sys->SystemName(), Since(start), 1);
    }
}
}  // namespace

// Dereferences g_engine without a test; callers need a living engine.
Engine::Impl& EngineState() { return *g_engine->impl_; }

void CostProfile::Add(std::vector<Entry>& into, const char* name, double seconds, int64_t calls) {
    // Names are type names, one literal a type: the pointer almost always matches, and the
    // text compare is left for a name met through another copy of the literal.
    auto found = std::find_if(into.begin(), into.end(), [name](const Entry& e) { return e.name == name; });
    if (found == into.end())
        found = std::find_if(into.begin(), into.end(), [name](const Entry& e) { return std::strcmp(e.name, name) == 0; });
    if (found == into.end()) {
        // The entry keeps the pointer and not a copy of the text, so the name must outlive the
        // profile.
        into.push_back({name, seconds, calls});
        return;
    }
    found->seconds += seconds;
    found->calls += calls;
}

Engine::Engine() : impl_(std::make_unique<Impl>()) {
    if (g_engine) Debug::LogError("A second engine was created; the first one stays in charge");
    else g_engine = this;
    // DontDestroyOnLoad points objects at this scene, and PerformLoad destroys only roots of the
    // active one.
    impl_->keptScene.name_ = "DontDestroyOnLoad";
    impl_->keptScene.loaded_ = true;
    // An empty active scene exists from the start, so GetActiveScene can be dereferenced before
    // anything is loaded.
    impl_->activeScene = std::make_unique<Scene>();
    impl_->activeScene->name_ = "Untitled";
    impl_->activeScene->loaded_ = true;
    Time::Reset();
    MainThread::BindToCurrentThread();
}

Engine::~Engine() {
    // Runs while g_engine is still set, since callbacks during the teardown may call Destroy or
    // other functions that go through EngineState.
    Shutdown();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }

// Stores a bare pointer without taking ownership: the system has to stay alive until it is removed
// or the engine is done. The order of adding is the order of the calls.
void Engine::AddSystem(EngineSystem* system) { impl_->systems.push_back(system); }

void Engine::RemoveSystem(EngineSystem* system) {
    auto& s = impl_->systems;
    s.erase(std::remove(s.begin(), s.end(), system), s.end());
}

void Engine::RequestQuit(int exitCode) {
    // The first request decides the code: RequestQuit(2) followed by RequestQuit(0) leaves 2.
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
}

// Inactive objects count as well. Destroyed ones stay in the list until Compact runs, so they have
// to be skipped here.
int Engine::liveObjectCount() const {
    int n = 0;
    for (auto& go : impl_->objects)
        if (!go->isDestroyed() && !go->isTemplate()) ++n;
    return n;
}

void Engine::RunFrame(float unscaledDeltaTime) {
    Impl& s = *impl_;
    stats_ = {};
    Time::frameCount++;
    Time::unscaledDeltaTime = unscaledDeltaTime;
    Time::unscaledTime += unscaledDeltaTime;
    Time::realtimeSinceStartup += unscaledDeltaTime;
    // The clamp comes before the scale. With a maximum of 0.1 and a scale of 0.5, a frame of 0.25
    // s moves game time by 0.05 s, while the unscaled clocks move by the full 0.25 s.
    const float frameDelta = std::min(unscaledDeltaTime, Time::maximumDeltaTime) * Time::timeScale;
    Time::deltaTime = frameDelta;
    Time::time += frameDelta;

    CostProfile* const p = profile;
    // 1. input and services, then completions handed over by worker threads
    ForEachSystem(s.systems, p, [](EngineSystem* sys) { sys->BeginFrame(); });
    MainThread::Drain();

    // 2. physics steps
    {
        StopWatch watch(measureFrameStats);
        const double step = Time::fixedDeltaTime;
        s.accumulator += frameDelta;
        // Limits the steps of one frame to maximumDeltaTime of simulated time, so a high time
        // scale cannot pile up ever more steps.
        double budget = Time::maximumDeltaTime;
        Time::inFixedTimeStep = true;
        // Code that reads deltaTime inside a step gets the step length; the frame's value is put
        // back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        // The 1e-7 absorbs rounding, so a sum just short of a step still counts. With a step of
        // 0.02 and 0.05 s saved up, two steps run and 0.01 s stays for the next frame.
        while (step > 0 && s.accumulator + 1e-7 >= step && budget + 1e-7 >= step) {
            // Repeated in each step, so that behaviours added during one step can be started
            // before the next one's FixedUpdate.
            s.RunPendingStarts();
            ForEachListed(s.fixedList, p, [](Behaviour* b) { b->FixedUpdate(); });
            ForEachSystem(s.systems, p, [](EngineSystem* sys) { sys->PhysicsStep(Time::fixedDeltaTime); });
            s.fixedStepCount++;
            TimedRoutines(p, [&] { s.ResumeRoutines(true); });
            s.accumulator -= step;
            budget -= step;
            Time::fixedTime += step;
            stats_.physicsSteps++;
        }
        // Reached with a whole step left only when the budget ended the loop. The surplus steps
        // are dropped and the remainder kept: 0.05 s at a step of 0.02 leaves 0.01.
        if (s.accumulator >= step) s.accumulator = std::fmod(s.accumulator, step);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
        stats_.physicsSeconds = watch.Seconds();
    }

    {
        StopWatch watch(measureFrameStats);
        // 3. frame updates
        s.RunPendingStarts();
        ForEachListed(s.updateList, p, [](Behaviour* b) { b->Update(); });
        // 4. routines and delayed calls
        TimedRoutines(p, [&] {
            s.ResumeRoutines(false);
            s.RunInvocations();
        });
        // 5. tweens
        const float dt = Time::deltaTime, unscaled = Time::unscaledDeltaTime;
        ForEachSystem(s.systems, p, [dt, unscaled](EngineSystem* sys) { sys->AdvanceTweens(dt, unscaled); });
        // 6. after all updates
        ForEachListed(s.lateList, p, [](Behaviour* b) { b->LateUpdate(); });
        stats_.behaviourSeconds = watch.Seconds();
    }

    // 7. render, destruction, scene loads
    {
        StopWatch watch(measureFrameStats);
        ForEachSystem(s.systems, p, [](EngineSystem* sys) { sys->Render(); });
        stats_.renderSeconds = watch.Seconds();
    }
    // Queued objects live through the whole frame, including Render, and go here.
    s.ProcessDestroys(false);
    ForEachSystem(s.systems, p, [](EngineSystem* sys) { sys->EndFrame(); });
    s.ProcessSceneLoad();
    // Comes last because it shrinks the lists: ForEachListed fixes its count up front and would
    // read past the end if this ran during a pass.
    s.Compact();
}

void Engine::BroadcastApplicationPause(bool paused) {
    std::vector<Behaviour*> all;
    FindObjectsOfType<Behaviour>(all);
    // The list is collected first, then the state is tested before each call, since an earlier
    // callback may have disabled a later behaviour.
    for (auto* b : all)
        if (b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Engine::BroadcastApplicationFocus(bool focused) {
    std::vector<Behaviour*> all;
    FindObjectsOfType<Behaviour>(all);
    for (auto* b : all)
        if (b->isActiveAndEnabled()) b->OnApplicationFocus(focused);
}

// An empty name picks the scene with build index 0. The load happens inside this call and not at
// the end of a frame, so it must not be made from a behaviour callback.
bool Engine::LoadFirstScene(std::string_view name) {
    const SceneEntry* e = name.empty() ? impl_->FindScene(0) : impl_->FindScene(name);
    if (!e) {
        Debug::LogError("Scene '" + std::string(name.empty() ? "#0" : name) +
                        "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    if (!impl_->firstSceneLoaded) {
        // Set before raising, so the event fires once per engine even if this is called again.
        impl_->firstSceneLoaded = true;
        SceneManager::beforeFirstSceneLoad.Raise();
    }
    impl_->PerformLoad(*e);
    return true;
}

void Engine::Shutdown() {
    Impl& s = *impl_;
    if (s.shutDown) return;
    // Set before any callback runs, so a nested call, or the destructor after an explicit
    // Shutdown, returns at once.
    s.shutDown = true;
    std::vector<Behaviour*> all;
    FindObjectsOfType<Behaviour>(all);
    for (auto* b : all)
        if (b->isActiveAndEnabled()) b->OnApplicationQuit();
    // The size is read again on each turn, as OnDestroy may create objects. Only roots are passed;
    // children are left to the destruction of their parent.
    for (size_t i = 0; i < s.objects.size(); ++i) {
        GameObject* go = s.objects[i].get();
        if (!go->isDestroyed() && !go->transform()->parent()) s.DestroyNow(go);
    }
    for (auto& t : s.tasks)
        if (t->handle) t->handle.destroy();
    s.tasks.clear();
    s.invocations.clear();
    s.destroys.clear();
    s.Compact();
    s.objects.clear();
}

// ---- scenes -------------------------------------------------------------------

const SceneEntry* Engine::Impl::FindScene(std::string_view name) const {
    for (auto& e : registry)
        if (e.name == name) return &e;
    return nullptr;
}

// Matches the registered number, not the position in the list. As with the lookup by name, the
// result points into the registry vector and holds only while that vector is unchanged.
const SceneEntry* Engine::Impl::FindScene(int index) const {
    for (auto& e : registry)
        if (e.buildIndex == index) return &e;
    return nullptr;
}

namespace {
// The registry outlives engines so the app can register once and tests can rebuild engines.
std::vector<SceneEntry>& Registry() {
    static std::vector<SceneEntry> r;
    return r;
}
}  // namespace

void SceneManager::Register(std::string name, int buildIndex, Builder build) {
    auto& r = Registry();
    for (auto& e : r)
        if (e.name == name) {
            // A known name is replaced in place, so it keeps its position and names stay unique.
            // The engine's own copy is refreshed afterwards.
            e.buildIndex = buildIndex;
            e.build = std::move(build);
            if (g_engine) g_engine->impl_->registry = r;
            return;
        }
    r.push_back({std::move(name), buildIndex, std::move(build)});
    if (g_engine) g_engine->impl_->registry = r;
}

void SceneManager::ClearRegistry() {
    Registry().clear();
    if (g_engine) g_engine->impl_->registry.clear();
}

bool SceneManager::Exists(std::string_view name) {
    for (auto& e : Registry())
        if (e.name == name) return true;
    return false;
}

std::vector<std::string> SceneManager::Names() {
    std::vector<const SceneEntry*> entries;
    for (auto& e : Registry()) entries.push_back(&e);
    // Sorts pointers, leaving the registry's order alone; scenes with equal indexes stay in order
    // of registration.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SceneEntry* a, const SceneEntry* b) { return a->buildIndex < b->buildIndex; });
    std::vector<std::string> names;
    for (const SceneEntry* e : entries) names.push_back(e->name);
    return names;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

namespace {
// There is one pending slot. A null op marks an immediate load; a new request otherwise replaces
// the one waiting.
bool QueueLoad(const SceneEntry* e, const std::string& what, std::shared_ptr<AsyncOperation> op) {
    if (!e) {
        Debug::LogError("Scene '" + what +
                        "' couldn't be loaded because it has not been added to the build settings or "
                        "the AssetBundle has not been loaded.");
        return false;
    }
    auto& s = EngineState();
    if (s.pendingLoad && !s.pendingLoad->op && op) return true;  // an immediate load already wins
    s.pendingLoad = std::make_unique<PendingLoad>(PendingLoad{e, std::move(op)});
    return true;
}
}  // namespace

// Returns before the swap: ProcessSceneLoad does it near the end of the frame, so the rest of the
// frame still runs in the old scene. False means the name is not registered.
bool SceneManager::LoadScene(std::string_view name) {
    EngineState().registry = Registry();
    return QueueLoad(EngineState().FindScene(name), std::string(name), nullptr);
}

bool SceneManager::LoadScene(int buildIndex) {
    EngineState().registry = Registry();
    return QueueLoad(EngineState().FindScene(buildIndex), "#" + std::to_string(buildIndex), nullptr);
}

// Returns null for an unknown scene. The caller can hold back the swap through
// allowSceneActivation on the returned operation.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    EngineState().registry = Registry();
    auto op = std::make_shared<AsyncOperation>();
    if (!QueueLoad(EngineState().FindScene(name), std::string(name), op)) return nullptr;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    EngineState().registry = Registry();
    auto op = std::make_shared<AsyncOperation>();
    if (!QueueLoad(EngineState().FindScene(buildIndex), "#" + std::to_string(buildIndex), op)) return nullptr;
    return op;
}

Scene& SceneManager::GetActiveScene() { return *EngineState().activeScene; }

// Appends to out without clearing it.
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (auto& go : EngineState().objects)
        if (go->scene() == this && !go->transform()->parent() && !go->isDestroyed() && !go->isTemplate())
            out.push_back(go.get());
}

void Engine::Impl::ProcessSceneLoad() {
    if (!pendingLoad) return;
    if (pendingLoad->op) {
        auto& op = *pendingLoad->op;
        // A background load prepares over a few frames before it may swap.
        if (op.progress < 0.9f) {
            // Starting at 0, three calls bring progress to 0.3, 0.6 and 0.9, and the fourth may
            // swap. With allowSceneActivation off it waits at 0.9.
            op.progress = std::min(0.9f, op.progress + 0.3f);
            return;
        }
        if (!op.allowSceneActivation) return;
    }
    // The slot is emptied before the load, so a scene requested while the new one builds is queued
    // for a later frame instead of being lost.
    auto load = std::move(pendingLoad);
    PerformLoad(*load->entry);
    if (load->op) {
        load->op->progress = 1;
        load->op->isDone = true;
    }
}

// Swaps scenes in a strict order: systems are told, old roots are destroyed and freed, the new
// scene becomes active, its builder runs, and only then are systems and listeners notified.
void Engine::Impl::PerformLoad(const SceneEntry& entry) {
    SceneEntry e = entry;  // the registry may change while the scene builds
    for (auto* sys : systems) sys->SceneUnloading();
    Scene* old = activeScene.get();
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* go = objects[i].get();
        if (!go->isDestroyed() && go->scene() == old && !go->transform()->parent()) DestroyNow(go);
    }
    Compact();
    auto scene = std::make_unique<Scene>();
    scene->name_ = e.name;
    scene->buildIndex_ = e.buildIndex;
    // This frees the old Scene, so the objects whose scene_ points to it are cleared out first.
    activeScene = std::move(scene);
    BeginDeferred();
    // Runs with the new scene already active, inside the deferred bracket; loaded_ turns true only
    // after that bracket has closed.
    if (e.build) e.build();
    EndDeferred();
    activeScene->loaded_ = true;
    for (auto* sys : systems) sys->SceneLoaded();
    SceneManager::sceneLoaded.Raise(*activeScene);
}

// ---- destruction ----------------------------------------------------------------

void Destroy(Object* target, float delay) {
    if (!target) return;
    auto& s = EngineState();
    // Queues the life record instead of the raw pointer, so an object that dies earlier is noticed
    // later. A negative delay counts as 0, and the due time is in scaled time, so it stands still
    // while the time scale is 0.
    s.destroys.push_back({target->Life(), Time::time + std::max(0.0f, delay)});
}

void Engine::Impl::ProcessDestroys(bool all) {
    // OnDestroy may destroy more objects; those go in the same pass.
    for (int guard = 0; guard < 16; ++guard) {
        bool any = false;
        for (size_t i = 0; i < destroys.size(); ++i) {
            if (!all && destroys[i].due > Time::time + 1e-9) continue;
            Object* target = destroys[i].life->object;
            // The target is copied out and the entry marked as handled before the destruction,
            // because callbacks may append to this vector and move its storage. Entries without a
            // life are erased after the pass.
            destroys[i].life.reset();
            any = true;
            if (!target) continue;
            if (auto* go = dynamic_cast<GameObject*>(target)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(c);
        }
        destroys.erase(std::remove_if(destroys.begin(), destroys.end(),
                                      [](const PendingDestroy& d) { return !d.life; }),
                       destroys.end());
        if (!any) break;
    }
}

// Destroys within the call, without the queue. If the same object was also queued, ProcessDestroys
// later finds no target and skips it.
void DestroyImmediate(Object* target) {
    if (!target) return;
    auto& s = EngineState();
    if (auto* go = dynamic_cast<GameObject*>(target)) s.DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(target)) s.DestroyComponentNow(c);
}

void DontDestroyOnLoad(GameObject* target) {
    if (!target) return;
    auto& s = EngineState();
    // The whole tree moves, whichever member was passed, because PerformLoad picks what to destroy
    // by the scene of the root.
    GameObject* root = target->transform()->root()->gameObject();
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = &s.keptScene;
        for (auto* c : t->children()) stack.push_back(c);
    }
}

void Engine::Impl::Compact() {
    if (listsNeedCompaction) {
        for (auto* list : {&fixedList, &updateList, &lateList})
            list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
        startQueue.erase(std::remove(startQueue.begin(), startQueue.end(), nullptr), startQueue.end());
        listsNeedCompaction = false;
    }
    if (objectsNeedCompaction) {
        // Children are owned by this list too, so detaching happened at destruction.
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [](const std::unique_ptr<GameObject>& go) { return go->isDestroyed(); }),
                      objects.end());
        objectsNeedCompaction = false;
    }
    // A routine that finished while it is still marked as running is kept for a later call, as its
    // task is in use further up the stack.
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                               [](const std::unique_ptr<RoutineTask>& t) { return t->finished && !t->running; }),
                tasks.end());
    invocations.erase(std::remove_if(invocations.begin(), invocations.end(),
                                     [](const Invocation& i) { return i.cancelled; }),
                      invocations.end());
}

namespace engine_detail {
// Stops as soon as visit returns false. The size is read again on each turn, so objects created by
// visit are reached too.
void ForEachLiveObject(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
    auto& objects = EngineState().objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* go = objects[i].get();
        if (go->isDestroyed() || go->isTemplate()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (!visit(go)) return;
    }
}
}  // namespace engine_detail
