/*
 * Fetches remote values in two stages and serves them over in-app defaults. A fetch passes the
 * cache check and the throttle, then reads the URL or the local source, and Finish parks the
 * result in the shared state. Lookups do not see it until Activate moves it into the active set.
 * Completions are posted through the scheduler or come from the HTTP client, so callers must not
 * expect a result when the call returns.
 */
#include "platform/services/RemoteConfigService.h"

#include <deque>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RemoteConfigDocument.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceScheduler.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PersistentData.h"

namespace {
constexpr const char* kFileName = "remote-config.json";
using Values = std::map<std::string, std::string>;

// Everything the service remembers between calls; Reset replaces it as a whole.
struct State {
    Values defaults;
    Values active;
    std::optional<Values> fetched;  // waiting for Activate
    ConfigInfo info;
    // Hub time of the last success, kept apart from the wall-clock fetchTime because the cache
    // check subtracts hub times. Empty until a fetch has succeeded, so the first fetch cannot be
    // answered from the cache.
    std::optional<double> lastSuccessAt;
    std::deque<double> fetchTimes;  // network fetches inside the throttle window
};
State g_state;

// Common end of the URL and local fetches. A success replaces any set still waiting for
// activation; a failure leaves that set, the active values and the cache age alone. The state is
// updated before the completion runs, so the completion can call Info or Activate directly.
void Finish(bool success, Values values, const std::string& error,
            const std::function<void(TaskOutcome)>& done) {
    const double now = ServiceHub::Now();
    if (success) {
        g_state.fetched = std::move(values);
        g_state.info.lastFetchStatus = LastFetchStatus::Success;
        g_state.info.fetchTime = ServiceHub::WallTime(now);
        g_state.lastSuccessAt = now;
    } else {
        Debug::LogWarning("Remote config fetch failed: " + error + "; values unchanged");
        g_state.info.lastFetchStatus = LastFetchStatus::Failure;
        g_state.info.lastFetchFailureReason = FetchFailureReason::Error;
    }
    if (done) done(success ? TaskOutcome::Completed : TaskOutcome::Faulted);
}

// The local "server": remote-config.json, else services.json's serverValues.
void ReadLocalServer(Values& values, bool& ok, std::string& error) {
    const auto path = PersistentData::File(kFileName);
    // With an error code the existence check does not throw; a failed check counts as no file and
    // falls through to serverValues. A file that exists but is unreadable or malformed fails the
    // fetch instead of falling back.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::string body;
        if (!ReadFile(path, body)) {
            ok = false;
            error = path.string() + ": cannot be read";
            return;
        }
        ok = ParseRemoteConfigDocument(body, path.string(), values, error);
        return;
    }
    ok = ReadRemoteConfigValues(ServiceHub::Config().remoteConfig.serverValues,
                                "services.json: remoteConfig.serverValues", values, error);
}
}  // namespace

void RemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) {
    // Read now and captured, so the answer is the status at the time of the call.
    const DependencyStatus status = ServiceHub::Config().remoteConfig.dependencyStatus;
    ServiceScheduler::After(0.0, [status, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(status);
    });
}

void RemoteConfigService::SetDefaults(const std::map<std::string, ConfigDefault>& defaults,
                                      std::function<void()> onComplete) {
    // Defaults are stored as text, the same form as remote values, so GetValue can treat both
    // alike.
    for (const auto& [key, value] : defaults) g_state.defaults[key] = ConfigValue::TextOf(value);
    ServiceScheduler::After(0.0, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void RemoteConfigService::Fetch(double cacheExpirationSeconds, std::function<void(TaskOutcome)> onComplete) {
    const RemoteConfigSettings& settings = ServiceHub::Config().remoteConfig;
    const double now = ServiceHub::Now();
    // Moves the completion out of the caller's argument, so it may be used once, on a path that
    // returns straight away. The fetch paths further down move the same argument.
    auto later = [&onComplete](TaskOutcome outcome) {
        ServiceScheduler::After(0.0, [outcome, onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(outcome);
        });
    };
    // With an expiry of 50 and a success at 100, a call at 149 is answered from the cache and one
    // at 150 goes on to fetch. This path does not touch the status or the throttle.
    if (cacheExpirationSeconds > 0.0 && g_state.lastSuccessAt &&
        now - *g_state.lastSuccessAt < cacheExpirationSeconds)
        return later(TaskOutcome::Completed);  // served from the cache; the server is not asked

    // Times are in ascending order, so expired ones are all at the front. With a limit of 2 in 60
    // seconds and fetches at 10 and 30, a call at 40 is refused with an end time of 70; at 70 the
    // first entry drops out and a fetch is allowed.
    auto& times = g_state.fetchTimes;
    while (!times.empty() && times.front() <= now - settings.throttleWindowSeconds) times.pop_front();
    if (static_cast<int>(times.size()) >= settings.throttleMaxFetches) {
        g_state.info.lastFetchStatus = LastFetchStatus::Failure;
        g_state.info.lastFetchFailureReason = FetchFailureReason::Throttled;
        g_state.info.throttledEndTime = ServiceHub::WallTime(times.front() + settings.throttleWindowSeconds);
        Debug::LogVerbose("Remote config fetch throttled: " + std::to_string(times.size()) +
                          " fetches in the last " + std::to_string(settings.throttleWindowSeconds) + " s");
        return later(TaskOutcome::Faulted);
    }
    // Counted when the fetch starts, so failed fetches use up the allowance too, while refused
    // calls do not lengthen the throttling.
    times.push_back(now);
    g_state.info.lastFetchStatus = LastFetchStatus::Pending;

    if (!settings.url.empty()) {
        const std::string url = settings.url;
        // Reset cannot recall a transfer under way. Comparing generations at completion drops an
        // old answer before it writes into the new state; its completion is then not called.
        const unsigned generation = ServiceHub::Generation();
        // The transfer runs on a worker; this completion runs in MainThread::Drain.
        HttpClient::Get(url, settings.timeoutSeconds,
                        [url, generation, onComplete = std::move(onComplete)](const HttpResponse& response) {
                            if (generation != ServiceHub::Generation()) return;  // from before a Reset
                            Values values;
                            std::string error;
                            bool ok = response.Succeeded();
                            if (ok)
                                ok = ParseRemoteConfigDocument(response.body, url, values, error);
                            else
                                error = url + ": " + HttpResultName(response.result) + " (" + response.error +
                                        ")";
                            Finish(ok, std::move(values), error, onComplete);
                        });
        return;
    }
    ServiceRandom& rng = ServiceHub::RandomStream("remoteConfig");
    const double latency = rng.Range(settings.fetchSeconds.min, settings.fetchSeconds.max);
    // The source is read after the simulated latency, inside the callback, so it is the content at
    // that moment that counts.
    ServiceScheduler::After(latency, [onComplete = std::move(onComplete)] {
        Values values;
        bool ok = false;
        std::string error;
        ReadLocalServer(values, ok, error);
        Finish(ok, std::move(values), error, onComplete);
    });
}

void RemoteConfigService::Activate(std::function<void(bool)> onComplete) {
    ServiceScheduler::After(0.0, [onComplete = std::move(onComplete)] {
        // Tells whether a fetched set was waiting; the values themselves are not compared.
        const bool changed = g_state.fetched.has_value();
        if (changed) {
            // The whole set is replaced, so a key missing from the new answer falls back to its
            // default.
            g_state.active = std::move(*g_state.fetched);
            // Moving the map out leaves the optional engaged; without this reset the next Activate
            // would overwrite the active values with the moved-from map.
            g_state.fetched.reset();
        }
        if (onComplete) onComplete(changed);
    });
}

ConfigInfo RemoteConfigService::Info() {
    ConfigInfo info = g_state.info;
    // A time that was never set is reported as the wall time of hub time zero instead of the
    // clock's epoch. Only the returned copy is changed.
    if (info.throttledEndTime == std::chrono::system_clock::time_point{})
        info.throttledEndTime = ServiceHub::WallTime(0.0);
    if (info.fetchTime == std::chrono::system_clock::time_point{}) info.fetchTime = ServiceHub::WallTime(0.0);
    return info;
}

std::vector<std::string> RemoteConfigService::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : g_state.active) keys.push_back(key);
    return keys;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) {
    if (auto it = g_state.active.find(key); it != g_state.active.end())
        return {it->second, ValueSource::RemoteValue};
    if (auto it = g_state.defaults.find(key); it != g_state.defaults.end())
        return {it->second, ValueSource::DefaultValue};
    return {};
}

void RemoteConfigService::Reset() {
    g_state = State{};
}
