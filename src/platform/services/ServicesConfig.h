#pragma once
// How the simulated services behave: read from data/services.json (or the file
// given with --services). Every value has a default; a bad value is logged with
// its file and field and the default is kept.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdSimTypes.h"
#include "platform/services/RemoteConfigTypes.h"
#include "platform/services/TrackingPermission.h"

// A number in the file means min == max; [a, b] means a value drawn between them.
struct ValueRange {
    double min = 0.0;
    double max = 0.0;
};

struct AdFailure {
    int code = 0;
    std::string message;
};

// One format of one network (or one ad unit id, which overrides its format).
struct AdBehaviour {
    double fillRate = 1.0;             // chance a load is filled
    ValueRange loadLatency{0.3, 1.0};  // seconds from load to its callback
    std::vector<AdFailure> failures;   // one is drawn for each unfilled load
    ValueRange revenue{0.001, 0.001};  // dollars per impression
    RevenuePrecision precision = RevenuePrecision::Estimated;
    std::string currency = "USD";
    ValueRange showSeconds{5.0, 5.0};  // full-screen: countdown before it can close
    double earlyCloseChance = 0.0;     // headless viewer closes a rewarded advert early
    double clickChance = 0.0;          // headless viewer clicks a full-screen advert
    double refreshSeconds = 30.0;      // banners with automatic refresh
    std::string sourceName;            // the serving network named in revenue events
    std::string rewardLabel = "coins";
    double rewardAmount = 1.0;
};

struct AdapterConfig {
    std::string name;
    bool ready = true;
};

struct AdNetworkConfig {
    double initSeconds = 0.5;
    bool initSucceeds = true;
    std::vector<AdapterConfig> adapters;
    std::array<AdBehaviour, kAllAdSimFormats.size()> formats;
    // Per ad unit id: the fields that replace its format's (validated on load).
    std::map<std::string, nlohmann::json> adUnits;
};

struct ConsentConfig {
    bool inEea = false;       // the user's real region; the EEA debug geography overrides it
    double seconds = 0.3;     // latency of update and forms
    std::string updateError;  // non-empty: every update fails with this message
    std::string formError;    // non-empty: every form fails with this message
};

struct RemoteConfigSettings {
    std::string url;  // --remote-config; empty: remote-config.json in the persistent-data folder
    double timeoutSeconds = 5.0;
    ValueRange fetchSeconds{0.2, 0.6};
    int throttleMaxFetches = 5;           // fetches allowed per window ...
    double throttleWindowSeconds = 60.0;  // ... of this many seconds
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // The "server" when neither a URL nor remote-config.json is there.
    nlohmann::json serverValues = nlohmann::json::object();
};

struct AnalyticsConfig {
    double flushSeconds = 1.0;
    bool collectionEnabled = true;
    double initSeconds = 0.2;
    int impressionInitCode = 0;  // 0 = success
    int attributionCode = 0;
    std::string attributionData = R"({"channel":"organic"})";
};

// The no-internet guard's probe: any reliable public address that answers a GET.
struct ConnectivityConfig {
    std::string probeUrl = "https://connectivitycheck.gstatic.com/generate_204";
};

struct ServicesConfig {
    uint64_t seed = 1;
    std::array<AdNetworkConfig, 2> networks;
    ConsentConfig consent;
    RemoteConfigSettings remoteConfig;
    AnalyticsConfig analytics;
    ConnectivityConfig connectivity;
    TrackingAuthorizationStatus trackingStatus = TrackingAuthorizationStatus::NotDetermined;

    // The built-in behaviour (the same as the shipped data/services.json).
    static ServicesConfig Defaults();

    const AdNetworkConfig& Network(AdSimNetwork network) const {
        return networks[static_cast<size_t>(network)];
    }
    AdNetworkConfig& Network(AdSimNetwork network) { return networks[static_cast<size_t>(network)]; }
    // The format's behaviour with the ad unit's overrides applied.
    AdBehaviour Behaviour(AdSimNetwork network, AdSimFormat format, const std::string& adUnitId) const;
};

// Starts from the defaults and applies what the document sets.
ServicesConfig ParseServicesConfig(const nlohmann::json& root, std::string_view fileForErrors);
// Reads a file; when it is missing or not JSON logs an error and yields the defaults (returns false).
bool LoadServicesConfig(const std::filesystem::path& path, ServicesConfig& out);
