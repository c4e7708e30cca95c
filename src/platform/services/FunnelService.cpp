/*
 * Writes progression, design, advert and impression records to AnalyticsLog. Calls that add an
 * event pass through Ready, which drops them until Initialize has run. Impressions take another
 * path: the Subscribe methods attach listeners to the ad networks' paid events, and those
 * listeners write records without consulting Ready. Two flags and a set of advert handles make
 * repeated initialization and subscription harmless.
 */
#include "platform/services/FunnelService.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/services/AdMobBannerView.h"
#include "platform/services/AdMobFullScreenAd.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/MaxSdk.h"

namespace {
constexpr const char* kService = "Funnel";
bool g_initialized = false;
bool g_maxSubscribed = false;
// Banner and full-screen handles are kept apart by the first number, so equal handles of the two
// kinds do not block each other.
std::set<std::pair<int, uint64_t>> g_adMobSubscriptions;  // (0 banner | 1 full screen, handle)

// Logs and returns false before initialization. The text names the dropped event in the warning.
bool Ready(const std::string& what) {
    if (!g_initialized) Debug::LogWarning("Funnel: " + what + " sent before Initialize; dropped");
    return g_initialized;
}

void WriteAdMobImpression(const std::string& adUnitId, const AdMobAdValue& value) {
    AnalyticsLog::Write(kService, "impression",
                        {{"adNetwork", "admob"},
                         {"adUnitId", adUnitId},
                         {"revenue", static_cast<double>(value.valueMicros) / 1'000'000.0},
                         {"valueMicros", value.valueMicros},
                         {"currency", value.currencyCode},
                         {"precision", AdMobPrecisionName(value.precision)}});
}

// Unlike AdMob's value, MAX revenue is written as it comes, without scaling, and the precision is
// already text.
void WriteMaxImpression(const std::string& adUnitId, const MaxAdInfo& info) {
    AnalyticsLog::Write(kService, "impression",
                        {{"adNetwork", "max"},
                         {"adUnitId", adUnitId},
                         {"adFormat", info.adFormat},
                         {"networkName", info.networkName},
                         {"revenue", info.revenue},
                         {"currency", "USD"},
                         {"precision", info.revenuePrecision}});
}
}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined:
            return "Undefined";
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a number outside the enum, for instance from a cast.
    return "Undefined";
}

const char* FunnelAdActionName(FunnelAdAction action) {
    // Indexed by the enum's number, so the order must match the declaration: FailedShow is 3 and
    // picks the fourth name. A new enumerator needs a name at the same position, or the read runs
    // past the end.
    static const char* const kNames[] = {"Undefined",      "Clicked", "Show",  "FailedShow",
                                         "RewardReceived", "Request", "Loaded"};
    return kNames[static_cast<int>(action)];
}

const char* FunnelAdTypeName(FunnelAdType type) {
    // The same rule holds here: Banner is 6 and picks the seventh name.
    static const char* const kNames[] = {"Undefined",    "Video",     "RewardedVideo", "Playable",
                                         "Interstitial", "OfferWall", "Banner",        "AppOpen"};
    return kNames[static_cast<int>(type)];
}

void FunnelService::Initialize() {
    if (g_initialized) return;
    g_initialized = true;
    AnalyticsLog::Write(kService, "initialize", {});
}

bool FunnelService::IsInitialized() {
    return g_initialized;
}

void FunnelService::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                        const std::string& progression02, const std::string& progression03) {
    if (!Ready("progression " + progression01)) return;
    nlohmann::ordered_json p = {{"status", ProgressionStatusName(status)}, {"progression01", progression01}};
    // An empty level is left out of the record rather than written as an empty string.
    if (!progression02.empty()) p["progression02"] = progression02;
    if (!progression03.empty()) p["progression03"] = progression03;
    AnalyticsLog::Write(kService, "progression", std::move(p));
}

void FunnelService::AddDesignEvent(const std::string& eventId) {
    if (Ready("design event " + eventId)) AnalyticsLog::Write(kService, "design", {{"eventId", eventId}});
}

void FunnelService::AddDesignEvent(const std::string& eventId, double value) {
    if (Ready("design event " + eventId))
        AnalyticsLog::Write(kService, "design", {{"eventId", eventId}, {"value", value}});
}

void FunnelService::AddAdEvent(FunnelAdAction action, FunnelAdType type, const std::string& adSdkName,
                               const std::string& adPlacement) {
    if (!Ready("advert event")) return;
    AnalyticsLog::Write(kService, "ad",
                        {{"action", FunnelAdActionName(action)},
                         {"adType", FunnelAdTypeName(type)},
                         {"adSdkName", adSdkName},
                         {"adPlacement", adPlacement}});
}

void FunnelService::SubscribeAdMobImpressions(const std::string& adUnitId, AdMobBannerView& banner) {
    // insert reports false for a handle already present. The first subscription then stands, along
    // with its ad unit id, even if this call passes another one.
    if (!g_adMobSubscriptions.insert({0, banner.Handle()}).second) return;
    // The id is captured by value because the listener outlives this call.
    banner.OnAdPaid.AddListener([adUnitId](const AdMobAdValue& v) { WriteAdMobImpression(adUnitId, v); });
}

void FunnelService::SubscribeAdMobImpressions(const std::string& adUnitId, AdMobFullScreenAd& advert) {
    if (!g_adMobSubscriptions.insert({1, advert.Handle()}).second) return;
    advert.OnAdPaid.AddListener([adUnitId](const AdMobAdValue& v) { WriteAdMobImpression(adUnitId, v); });
}

void FunnelService::SubscribeMaxImpressions() {
    if (g_maxSubscribed) return;
    g_maxSubscribed = true;
    auto& e = MaxSdk::Events();
    // Takes the events' addresses so that the listener is added to the SDK's own events and not to
    // copies. The five share one signature, so one writer serves them.
    for (auto* event : {&e.Banner.OnAdRevenuePaid, &e.MRec.OnAdRevenuePaid, &e.Interstitial.OnAdRevenuePaid,
                        &e.Rewarded.OnAdRevenuePaid, &e.AppOpen.OnAdRevenuePaid})
        event->AddListener(WriteMaxImpression);
}

// Forgets the subscriptions but removes no listener from the adverts or from MaxSdk. Those events
// must be cleared by their owners, or subscribing again would record each impression twice.
void FunnelService::Reset() {
    g_initialized = false;
    g_maxSubscribed = false;
    g_adMobSubscriptions.clear();
}
