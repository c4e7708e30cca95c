/*
 * Holds the network's request settings and start-up flag for the whole process. Initialize works
 * out its result from the service configuration at once, then leaves delivery to the scheduler;
 * the flag changes only when that completion runs.
 */
#include "platform/services/AdMobSdk.h"

#include "platform/core/Log.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceScheduler.h"

namespace {
AdMobRequestConfiguration g_requestConfiguration;
bool g_initialized = false;
}  // namespace

void AdMobSdk::SetiOSAppPauseOnBackground(bool pause) {
    Debug::LogVerbose(std::string("AdMob: pause on background (iOS) ") + (pause ? "on" : "off"));
}

void AdMobSdk::SetRaiseAdEventsOnMainThread(bool raiseOnMainThread) {
    if (!raiseOnMainThread)
        Debug::LogVerbose("AdMob: events are raised on the main thread regardless (simulated network)");
}

void AdMobSdk::SetRequestConfiguration(const AdMobRequestConfiguration& configuration) {
    g_requestConfiguration = configuration;
}

const AdMobRequestConfiguration& AdMobSdk::RequestConfiguration() {
    return g_requestConfiguration;
}

void AdMobSdk::Initialize(std::function<void(const std::optional<InitializationStatus>&)> onComplete) {
    const AdNetworkConfig& n = ServiceHub::Config().Network(AdSimNetwork::AdMob);
    // Once initialization has succeeded, later calls have no start-up wait. With initSeconds at 2,
    // two calls made before the first completes both get a delay of 2, and one made afterwards
    // gets 0.
    const double delay = g_initialized ? 0.0 : n.initSeconds;
    std::optional<InitializationStatus> status;
    // An empty status means failure. A successful one may still list adapters that are not ready,
    // since their state does not affect the overall result.
    if (n.initSucceeds) {
        status.emplace();
        for (const auto& a : n.adapters)
            status->adapterStatusMap[a.name] = {a.ready ? AdapterState::Ready : AdapterState::NotReady,
                                                a.ready ? "Ready (simulated)" : "Not ready (simulated)",
                                                delay};
    }
    ServiceScheduler::After(delay, [status, onComplete = std::move(onComplete)] {
        // The flag can only be raised here: a later failed call reports no status but does not
        // undo an earlier success.
        g_initialized = g_initialized || status.has_value();
        if (!status) Debug::LogWarning("AdMob: initialization failed (simulated)");
        if (onComplete) onComplete(status);
    });
}

bool AdMobSdk::IsInitialized() {
    return g_initialized;
}

void AdMobSdk::Reset() {
    g_requestConfiguration = {};
    g_initialized = false;
}
