#pragma once
// The simulated impression-record analytics service: an app key, start-up
// with an initialized and an attribution callback, and one record per advert
// impression. Records go to analytics.jsonl under service "Impression".
#include <functional>
#include <map>
#include <string>
#include <variant>

using ImpressionProperty = std::variant<std::string, long long, double, bool>;

struct AdImpressionRecord {
    std::string adNetworkPlatform;
    std::string mediationPlatform;
    std::string adUnitId;
    int adType = 0;
    double ecpm = 0.0;
    std::string currency;
    bool rendered = true;
    std::map<std::string, ImpressionProperty> customProperties;
};

struct ImpressionServiceSettings {
    bool logEnabled = false;
};

class ImpressionService {
  public:
    static constexpr int kMissingAppKeyCode = 101;

    static void PreInitialize(const std::string& appKey);
    // onInitialized gets 0 on success (services.json's impressionInitCode), or
    // kMissingAppKeyCode for an empty key; onAttribution gets attributionCode and
    // attributionData. Both run later, on the main thread.
    static void Initialize(const std::string& appKey, const ImpressionServiceSettings& settings,
                           std::function<void(int code)> onInitialized,
                           std::function<void(int code, const std::string& data)> onAttribution);
    static bool IsInitialized();
    static void TrackAdImpression(const AdImpressionRecord& record);

  private:
    friend class ServiceHub;
    static void Reset();
};
