#pragma once
// Start-up and settings of the simulated AdMob network. Loads may be asked for
// before Initialize has completed, as with the real SDK.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class AdapterState { NotReady = 0, Ready = 1 };

struct AdapterStatus {
    AdapterState initializationState = AdapterState::NotReady;
    std::string description;
    double latencySeconds = 0.0;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapterStatusMap;
};

struct AdMobRequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    std::vector<std::string> testDeviceIds;
};

class AdMobSdk {
  public:
    // Recorded only: the simulator never pauses, and always raises its events on the main thread.
    static void SetiOSAppPauseOnBackground(bool pause);
    static void SetRaiseAdEventsOnMainThread(bool raiseOnMainThread);
    static void SetRequestConfiguration(const AdMobRequestConfiguration& configuration);
    static const AdMobRequestConfiguration& RequestConfiguration();

    // One completion per call, after the configured start-up time; with no status
    // when services.json makes initialization fail.
    static void Initialize(std::function<void(const std::optional<InitializationStatus>&)> onComplete);
    static bool IsInitialized();

  private:
    friend class ServiceHub;
    static void Reset();
};
