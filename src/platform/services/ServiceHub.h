#pragma once
// The one place the frame loop talks to the simulated platform services.
//
// The loop calls Update once per frame with the unscaled frame time; that is
// the only thing that moves the services' clock (latencies, show countdowns,
// throttling windows, banner refresh, analytics flushing), so a headless run
// with a fixed frame time repeats exactly. Service callbacks run on the main
// thread from Update, or from MainThread::Drain when a real HTTP transfer
// finished; never inside the call that started the operation.
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/services/ServiceRandom.h"
#include "platform/services/ServicesConfig.h"

class ServiceHub {
  public:
    // Applies a behaviour (seed, fill rates, latencies ...) to every service.
    // Operations already under way keep the behaviour they started with.
    static void Configure(const ServicesConfig& config);
    // Reads data/services.json or the --services file and applies it; falls back
    // to the built-in behaviour (with an error line) when the file is unusable.
    static bool LoadConfig(const std::filesystem::path& file);
    static const ServicesConfig& Config();

    static void Update(float unscaledDeltaTime);
    // At quit: writes what is still buffered and stops network transfers.
    static void Shutdown();
    // Forgets everything (state, listeners, buffered records) and goes back to the
    // built-in behaviour. For tests and for a fresh start.
    static void Reset();

    // Seconds of service time since the last Reset.
    static double Now();
    // Wall-clock time of a service-time instant (the clock started at the last Reset).
    static std::chrono::system_clock::time_point WallTime(double serviceSeconds);
    // ISO 8601 UTC with milliseconds, as the record files write it.
    static std::string TimeText(double serviceSeconds);
    // The seeded stream of one simulated thing (an ad unit, the remote-config
    // server ...): derived from the seed and the key, restarted by Configure and Reset.
    static ServiceRandom& RandomStream(const std::string& key);
    // Changes on every Reset, so late network completions of an earlier run are dropped.
    static unsigned Generation();
};
