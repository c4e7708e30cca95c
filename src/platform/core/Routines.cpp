// The routine scheduler and delayed calls.
#include <algorithm>
#include <exception>

#include "platform/core/EngineImpl.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

// Called by the coroutine machinery while the exception is still being handled, which is what
// makes the bare rethrow legal; it recovers the type so that what() can be logged. Nothing
// propagates further, so resume() returns normally to ResumeTask.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an exception");
    }
}

// Replaces the whole wait record, so nothing of an earlier wait survives. sinceFrame holds a
// frame-based wait back until a later frame, even with a delay of 0 seconds. The two timed kinds
// measure until on different clocks, and ResumeRoutines must compare each with the same one.
void routine_detail::BeginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    p.wait = {};
    p.wait.kind = kind;
    p.wait.sinceFrame = Time::frameCount;
    if (kind == WaitKind::GameSeconds) p.wait.until = Time::time + seconds;
    if (kind == WaitKind::RealSeconds) p.wait.until = Time::realtimeSinceStartup + seconds;
    if (kind == WaitKind::FixedStep) {
        if (auto* t = EngineState().FindTask(p.taskId)) t->sinceStep = EngineState().fixedStepCount;
    }
}

RoutineTask* Engine::Impl::FindTask(int id) {
    for (auto& t : tasks)
        if (t->id == id) return t.get();
    return nullptr;
}

// Takes ownership of the handle and runs the routine up to its first suspension before returning,
// so the returned task may already be finished.
RoutineTask* Engine::Impl::StartTask(Behaviour* owner, Routine::Handle h, int parentId) {
    auto task = std::make_unique<RoutineTask>();
    task->id = nextTaskId++;
    task->handle = h;
    task->owner = owner;
    task->ownerObject = owner->gameObject();
    task->parentId = parentId;
    // Must be set before ResumeTask: BeginWait and await_suspend find the task through this id
    // while the routine runs.
    h.promise().taskId = task->id;
    RoutineTask* raw = task.get();
    tasks.push_back(std::move(task));
    ResumeTask(raw);
    return raw;
}

void Engine::Impl::ResumeTask(RoutineTask* t) {
    if (t->finished) return;
    int id = t->id;
    t->running = true;
    t->handle.resume();
    // The vector may have grown while the routine ran; look the task up again.
    t = FindTask(id);
    t->running = false;
    // finished can already be true here if the routine was stopped while it ran. StopTask leaves
    // such a frame alone, and it is destroyed here instead.
    if (t->finished || t->handle.done()) {
        t->finished = true;
        if (t->handle) {
            t->handle.destroy();
            t->handle = {};
        }
        // Only a parent waiting for exactly this child is woken. Its wait is cleared first, and it
        // then runs inside this call, so a chain of nested routines can unwind in one go.
        if (t->parentId) {
            RoutineTask* parent = FindTask(t->parentId);
            if (parent && !parent->finished && parent->handle.promise().wait.kind == WaitKind::Child &&
                parent->handle.promise().wait.childId == id) {
                parent->handle.promise().wait = {};
                ResumeTask(parent);
            }
        }
    }
}

void Engine::Impl::StopTask(RoutineTask* t) {
    if (t->finished) return;
    t->finished = true;
    // The wait lives in the coroutine frame, so the child id has to be read before the frame is
    // destroyed below.
    int child = (t->handle && !t->running && t->handle.promise().wait.kind == WaitKind::Child)
                    ? t->handle.promise().wait.childId
                    : 0;
    // A running routine is torn down when it next suspends.
    if (!t->running && t->handle) {
        t->handle.destroy();
        t->handle = {};
    }
    // Stopping a routine also stops the child it waits for, and through the recursion that child's
    // own child.
    if (child)
        if (RoutineTask* c = FindTask(child)) StopTask(c);
}

void Engine::Impl::StopRoutinesOf(GameObject* go) {
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i]->ownerObject == go) StopTask(tasks[i].get());
}

void Engine::Impl::StopRoutinesOf(Behaviour* b) {
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i]->owner == b) StopTask(tasks[i].get());
}

void Engine::Impl::ResumeRoutines(bool fixedStep) {
    // The count is taken once, so routines started during this pass are not visited until the next
    // one.
    for (size_t i = 0, n = tasks.size(); i < n; ++i) {
        RoutineTask* t = tasks[i].get();
        if (t->finished || t->running || !t->handle) continue;
        const RoutineWait& w = t->handle.promise().wait;
        bool ready = false;
        if (fixedStep) {
            // A wait begun at step 5 is ready once the count reaches 6.
            ready = w.kind == WaitKind::FixedStep && t->sinceStep < fixedStepCount;
        } else if (w.sinceFrame < Time::frameCount) {
            switch (w.kind) {
                case WaitKind::Frame: ready = true; break;
                // The tolerance absorbs rounding in the summed clock: with until at 2.0, a time of
                // 1.9999995 already counts as due.
                case WaitKind::GameSeconds: ready = Time::time + 1e-6 >= w.until; break;
                case WaitKind::RealSeconds: ready = Time::realtimeSinceStartup + 1e-6 >= w.until; break;
                case WaitKind::Condition: ready = !w.condition || w.condition(); break;
                // Child waits are ended by ResumeTask when the child finishes, and FixedStep waits
                // by the fixed-step pass.
                default: break;
            }
        }
        if (ready) ResumeTask(tasks[i].get());
    }
}

// Runs the awaited routine as a child task. Returning false lets the parent carry on at once,
// while true leaves it suspended until ResumeTask sees the child finish.
bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& s = EngineState();
    RoutineTask* parentTask = s.FindTask(parent.promise().taskId);
    Handle child = Release();
    if (!parentTask || !child) {
        if (child) child.destroy();
        return false;
    }
    int parentId = parentTask->id;
    parent.promise().wait = {};
    parent.promise().wait.kind = WaitKind::Child;
    // The child gets the parent's owner, so stopping that owner's routines reaches it too.
    RoutineTask* c = s.StartTask(parentTask->owner, child, parentId);
    if (c->finished) {
        parent.promise().wait = {};
        return false;  // the child ended at once: carry on without suspending
    }
    parent.promise().wait.childId = c->id;
    return true;
}

CoroutineHandle Behaviour::StartCoroutine(Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // The handle was released from the Routine, so refusing to start means destroying it here.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        h.destroy();
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (gameObject() ? gameObject()->name : std::string("?")) + "' is inactive!");
        return {};
    }
    RoutineTask* t = EngineState().StartTask(this, h, 0);
    return CoroutineHandle{t->id};
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (!handle) return;
    auto& s = EngineState();
    // A behaviour can stop only routines it owns; a handle from another owner is ignored.
    if (RoutineTask* t = s.FindTask(handle.id); t && t->owner == this) s.StopTask(t);
}

void Behaviour::StopAllCoroutines() { EngineState().StopRoutinesOf(this); }

// ---- delayed calls -------------------------------------------------------------

void Behaviour::Invoke(std::string name, float seconds, std::function<void()> call) {
    // A repeat rate of 0 marks a call that runs once.
    InvokeRepeating(std::move(name), seconds, 0, std::move(call));
}

void Behaviour::InvokeRepeating(std::string name, float seconds, float repeatRate, std::function<void()> call) {
    Invocation inv;
    inv.name = std::move(name);
    inv.owner = this;
    inv.due = Time::time + std::max(0.0f, seconds);
    inv.repeatRate = std::max(0.0f, repeatRate);
    inv.sinceFrame = Time::frameCount;
    inv.call = std::move(call);
    EngineState().invocations.push_back(std::move(inv));
}

void Behaviour::CancelInvoke() {
    // Entries are flagged rather than erased, so a call run by RunInvocations may cancel others
    // without shifting the indices of that loop.
    for (auto& inv : EngineState().invocations)
        if (inv.owner == this) inv.cancelled = true;
}

void Behaviour::CancelInvoke(const std::string& name) {
    for (auto& inv : EngineState().invocations)
        if (inv.owner == this && inv.name == name) inv.cancelled = true;
}

bool Behaviour::IsInvoking(const std::string& name) const {
    for (auto& inv : EngineState().invocations)
        if (inv.owner == this && inv.name == name && !inv.cancelled) return true;
    return false;
}

void Engine::Impl::RunInvocations() {
    for (size_t i = 0, n = invocations.size(); i < n; ++i) {
        Invocation& inv = invocations[i];
        if (inv.cancelled || inv.sinceFrame >= Time::frameCount || Time::time + 1e-6 < inv.due) continue;
        auto call = inv.call;  // the call may add invocations and move the vector
        // Updated before the call, so IsInvoking is already false inside a one-shot. A repeat
        // counts from its due time, not from now: due at 1.0 with rate 0.5 and run at 1.2, it is
        // next due at 1.5.
        if (inv.repeatRate > 0) inv.due += inv.repeatRate;
        else inv.cancelled = true;
        call();
    }
}
