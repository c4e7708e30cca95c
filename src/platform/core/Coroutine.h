#pragma once
// Routines as C++20 coroutines:
//
//   Routine Blink() {
//       co_await WaitForSeconds{3};          // game time: stops while the time scale is 0
//       co_await WaitForSecondsRealtime{1};  // real time: goes on while paused
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return ready; }};
//       co_await WaitForFixedUpdate{};
//       co_await OtherRoutine();             // runs it to its end first
//   }
//   StartCoroutine(Blink());
//
// A routine belongs to the behaviour that started it. It runs synchronously up to its
// first wait; afterwards it is resumed by the frame loop: game-time, real-time, frame
// and condition waits after all Updates, physics-step waits after each physics step.
#include <coroutine>
#include <functional>
#include <utility>

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Condition, FixedStep, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // for the two seconds waits: the clock value to reach
    int sinceFrame = 0;               // never resumed on the frame it began waiting
    std::function<bool()> condition;  // resume when true
    int childId = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        int taskId = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine starts it as a child and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace routine_detail {
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        routine_detail::BeginWait(h.promise(), WaitKind::Frame, 0);
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        routine_detail::BeginWait(h.promise(), WaitKind::GameSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        routine_detail::BeginWait(h.promise(), WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        routine_detail::BeginWait(h.promise(), WaitKind::FixedStep, 0);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        routine_detail::BeginWait(h.promise(), WaitKind::Condition, 0);
        h.promise().wait.condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        routine_detail::BeginWait(h.promise(), WaitKind::Condition, 0);
        h.promise().wait.condition = [c = std::move(condition)] { return !c(); };
    }
    void await_resume() const noexcept {}
};
