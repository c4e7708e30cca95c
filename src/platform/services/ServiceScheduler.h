#pragma once
// The simulators' clock: unscaled seconds advanced only by ServiceHub::Update,
// so a headless run with a fixed frame time is repeatable. Work scheduled here
// runs on the main thread from a later Update, never inside the call that
// scheduled it (even with a delay of 0).
#include <cstdint>
#include <functional>

class ServiceScheduler {
  public:
    using TimerId = uint64_t;

    // Seconds since the services were last reset.
    static double Now();
    static TimerId After(double seconds, std::function<void()> work);
    static void Cancel(TimerId id);
    static bool IsPending(TimerId id);

    // Hub only: moves the clock on and runs the work that fell due, in due-time
    // order (ties in scheduling order). Work scheduled while this runs waits for
    // the next Advance.
    static void Advance(double seconds);
    static void Clear();
};
