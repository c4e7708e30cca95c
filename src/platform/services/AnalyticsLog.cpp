/*
 * Buffers analytics events as JSON lines and decides when they reach the file. Write starts the
 * clocks when the buffer was empty, and Tick flushes once either game time or wall time has run
 * for the configured interval.
 */
#include "platform/services/AnalyticsLog.h"

#include <chrono>

#include "platform/services/JsonLinesFile.h"
#include "platform/services/ServiceHub.h"

namespace {
JsonLinesFile g_file("analytics.jsonl");
double g_lastFlushAt = 0.0;
std::chrono::steady_clock::time_point g_lastFlushWall = std::chrono::steady_clock::now();
}  // namespace

void AnalyticsLog::Write(const std::string& service, const std::string& event,
                         nlohmann::ordered_json parameters) {
    const double now = ServiceHub::Now();
    // Later lines leave the clocks alone. With an interval of 1, a line written at game time 5.0
    // is due by 6.0 even if more lines arrive at 5.9.
    if (!g_file.HasPending()) {
        // The one-second promise counts from the oldest unwritten line.
        g_lastFlushAt = now;
        g_lastFlushWall = std::chrono::steady_clock::now();
    }
    g_file.Append(
        {{"time", ServiceHub::TimeText(now)},
         {"t", now},
         {"service", service},
         {"event", event},
         {"parameters", parameters.is_null() ? nlohmann::ordered_json::object() : std::move(parameters)}});
}

void AnalyticsLog::Flush() {
    g_file.Flush();
}

void AnalyticsLog::Tick() {
    if (!g_file.HasPending()) return;
    const double interval = ServiceHub::Config().analytics.flushSeconds;
    const double sinceGame = ServiceHub::Now() - g_lastFlushAt;
    // Wall time covers a game clock that is paused or running slowly.
    const double sinceWall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - g_lastFlushWall).count();
    if (sinceGame >= interval || sinceWall >= interval) g_file.Flush();
}

void AnalyticsLog::Reset() {
    // Unwritten lines are dropped, not flushed.
    g_file.Discard();
    g_lastFlushAt = 0.0;
    g_lastFlushWall = std::chrono::steady_clock::now();
}
