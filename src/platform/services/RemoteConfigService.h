#pragma once
// The simulated remote-configuration service.
//
// The "server" is, in this order: the --remote-config URL (an HTTP GET with
// the configured time-out), else remote-config.json in the persistent-data
// folder, else the serverValues of services.json, else nothing (a successful
// fetch of no values). The file is read when a fetch completes, so editing it
// between fetches works. Fetches are throttled: more than throttleMaxFetches
// within throttleWindowSeconds fail with reason Throttled. A malformed answer
// fails the fetch with reason Error and changes no value. Every completion
// runs on the main thread, later than the call that asked for it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/ConfigValue.h"
#include "platform/services/RemoteConfigTypes.h"

class RemoteConfigService {
  public:
    // The platform dependency check: answers the dependencyStatus of services.json
    // (available unless configured otherwise).
    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete);

    // Adds (or replaces) in-app defaults; other defaults stay. They apply at once;
    // the completion follows later.
    static void SetDefaults(const std::map<std::string, ConfigDefault>& defaults,
                            std::function<void()> onComplete = {});

    // Asks the server unless a successful fetch is younger than the cache expiry
    // (0: always ask). Completes with Faulted when the fetch failed or was throttled.
    static void Fetch(double cacheExpirationSeconds, std::function<void(TaskOutcome)> onComplete);

    // Makes the last fetched values the active ones; true when that changed anything.
    static void Activate(std::function<void(bool)> onComplete);

    static ConfigInfo Info();
    // The keys of the active remote values, sorted. Keys that exist only as
    // in-app defaults are not in it.
    static std::vector<std::string> Keys();
    // Remote value if active, else the in-app default, else the empty static value.
    static ConfigValue GetValue(const std::string& key);

  private:
    friend class ServiceHub;
    static void Reset();
};
