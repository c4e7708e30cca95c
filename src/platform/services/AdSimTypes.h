#pragma once
// Words shared by the two simulated ad networks and their common core.
#include <array>
#include <string>
#include <string_view>

enum class AdSimNetwork { AdMob = 0, Max = 1 };
enum class AdSimFormat { Banner = 0, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

inline constexpr std::array<AdSimFormat, 6> kAllAdSimFormats = {
    AdSimFormat::Banner,   AdSimFormat::MediumRectangle,      AdSimFormat::Interstitial,
    AdSimFormat::Rewarded, AdSimFormat::RewardedInterstitial, AdSimFormat::AppOpen};

// "AdMob", "MAX": the names used in services.json, ads.jsonl and on screen.
const char* AdSimNetworkName(AdSimNetwork network);
// "banner", "mrec", "interstitial", "rewarded", "rewardedInterstitial", "appOpen".
const char* AdSimFormatKey(AdSimFormat format);
// "Banner", "Medium rectangle", "Interstitial", ... for people.
const char* AdSimFormatTitle(AdSimFormat format);
bool IsFullScreenFormat(AdSimFormat format);
bool IsRewardedFormat(AdSimFormat format);

// How sure the network is of a revenue figure, in neutral words; each network
// spells it its own way.
enum class RevenuePrecision { Unknown = 0, Estimated, PublisherDefined, Precise };
const char* RevenuePrecisionKey(
    RevenuePrecision precision);  // "unknown", "estimated", "publisherDefined", "precise"

// One filled advert, decided when its load completes.
struct AdCreative {
    AdSimNetwork network = AdSimNetwork::AdMob;
    AdSimFormat format = AdSimFormat::Banner;
    std::string adUnitId;
    std::string creativeId;
    std::string sourceName;  // the network that served it, as revenue events name it
    double revenue = 0.0;    // dollars per impression
    RevenuePrecision precision = RevenuePrecision::Estimated;
    std::string currency = "USD";
    double showSeconds = 0.0;  // full-screen only: how long before it may close
    // The simulated viewer of a headless run: closes early after this many
    // seconds (negative: watches to the end) and clicks after this many
    // (negative: never).
    double earlyCloseAfter = -1.0;
    double clickAfter = -1.0;
    std::string rewardLabel;
    double rewardAmount = 0.0;
};

// Where a banner sits on the screen; each network maps its own positions here.
enum class ScreenAnchor {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
