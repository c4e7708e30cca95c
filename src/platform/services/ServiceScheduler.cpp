/*
 * Keeps one-shot timers on a manually advanced clock. After stores work with its due time, and
 * Advance moves the clock, then runs what is due.
 */
#include "platform/services/ServiceScheduler.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {
struct Timer {
    double due;
    std::function<void()> work;
};
// Keyed by id, which is also the scheduling order.
std::map<ServiceScheduler::TimerId, Timer> g_timers;
ServiceScheduler::TimerId g_nextId = 1;
double g_now = 0.0;
}  // namespace

double ServiceScheduler::Now() {
    return g_now;
}

ServiceScheduler::TimerId ServiceScheduler::After(double seconds, std::function<void()> work) {
    const TimerId id = g_nextId++;
    g_timers.emplace(id, Timer{g_now + std::max(0.0, seconds), std::move(work)});
    return id;
}

void ServiceScheduler::Cancel(TimerId id) {
    g_timers.erase(id);
}

bool ServiceScheduler::IsPending(TimerId id) {
    return g_timers.count(id) != 0;
}

void ServiceScheduler::Advance(double seconds) {
    g_now += std::max(0.0, seconds);
    const TimerId firstLater = g_nextId;
    // The list is complete before any work runs, so callbacks can add or cancel timers without
    // disturbing this loop.
    std::vector<std::pair<double, TimerId>> due;
    for (const auto& [id, timer] : g_timers)
        if (id < firstLater && timer.due <= g_now) due.emplace_back(timer.due, id);
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it = g_timers.find(id);
        if (it == g_timers.end()) continue;  // cancelled by earlier work in this pass
        // Moved out and erased before the call, so the timer is no longer pending while its own
        // work runs.
        auto work = std::move(it->second.work);
        g_timers.erase(it);
        work();
    }
}

void ServiceScheduler::Clear() {
    // g_nextId is not reset, so an id from before Clear cannot match a newer timer.
    g_timers.clear();
    g_now = 0.0;
}
