/*
 * Records start-up calls and advert impressions through AnalyticsLog, and simulates an
 * initialization that finishes later. Initialize settles the result code at once and schedules a
 * callback, which sets the shared flag and then informs the caller. Tracking an impression does
 * not depend on that flag.
 */
#include "platform/services/ImpressionService.h"

#include "platform/core/Log.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceScheduler.h"

namespace {
constexpr const char* kService = "Impression";
bool g_initialized = false;
}  // namespace

void ImpressionService::PreInitialize(const std::string& appKey) {
    // Only whether a key was given is recorded, not the key.
    AnalyticsLog::Write(kService, "preinitialize", {{"appKeySet", !appKey.empty()}});
}

void ImpressionService::Initialize(const std::string& appKey, const ImpressionServiceSettings& settings,
                                   std::function<void(int)> onInitialized,
                                   std::function<void(int, const std::string&)> onAttribution) {
    const AnalyticsConfig& a = ServiceHub::Config().analytics;
    // An empty key overrides the configured code, so it fails with 101 even where the
    // configuration says 0.
    const int code = appKey.empty() ? kMissingAppKeyCode : a.impressionInitCode;
    if (appKey.empty()) Debug::LogWarning("Impression service: no app key; initialization fails");
    AnalyticsLog::Write(kService, "initialize",
                        {{"appKeySet", !appKey.empty()}, {"logEnabled", settings.logEnabled}});
    ServiceScheduler::After(
        a.initSeconds, [code, attributionCode = a.attributionCode, data = a.attributionData,
                        onInitialized = std::move(onInitialized), onAttribution = std::move(onAttribution)] {
            // The flag is set before the callbacks, so IsInitialized is already correct inside
            // them. Attribution follows only success, and either callback may be empty.
            g_initialized = code == 0;
            if (onInitialized) onInitialized(code);
            if (code == 0 && onAttribution) onAttribution(attributionCode, data);
        });
}

bool ImpressionService::IsInitialized() {
    return g_initialized;
}

void ImpressionService::TrackAdImpression(const AdImpressionRecord& r) {
    nlohmann::ordered_json custom = nlohmann::ordered_json::object();
    // Visiting the variant keeps each property's JSON type, so a number or a boolean is not turned
    // into text.
    for (const auto& [key, value] : r.customProperties)
        custom[key] = std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    AnalyticsLog::Write(kService, "ad_impression",
                        {{"adNetworkPlatform", r.adNetworkPlatform},
                         {"mediationPlatform", r.mediationPlatform},
                         {"adUnitId", r.adUnitId},
                         {"adType", r.adType},
                         {"ecpm", r.ecpm},
                         {"currency", r.currency},
                         {"rendered", r.rendered},
                         {"customProperties", std::move(custom)}});
}

void ImpressionService::Reset() {
    g_initialized = false;
}
