/*
 * Converts the simulator's creatives, failures and banner positions into the AdMob-style values
 * and back into screen anchors. The functions keep no state, and each switch has a defined result
 * for a value that no case matches.
 */
#include "platform/services/AdMobInternal.h"

#include <cmath>

AdMobAdValue ToAdMobValue(const AdCreative& creative) {
    AdMobAdValue v;
    // Rounds to the nearest micro instead of truncating, so a product just below a whole number is
    // not one short: revenue 0.0125 gives 12500.
    v.valueMicros = std::llround(creative.revenue * 1'000'000.0);
    v.currencyCode = creative.currency;
    // Without a matching case the precision stays Unknown, the struct's default.
    switch (creative.precision) {
        case RevenuePrecision::Unknown:
            v.precision = AdMobPrecision::Unknown;
            break;
        case RevenuePrecision::Estimated:
            v.precision = AdMobPrecision::Estimated;
            break;
        case RevenuePrecision::PublisherDefined:
            v.precision = AdMobPrecision::PublisherProvided;
            break;
        case RevenuePrecision::Precise:
            v.precision = AdMobPrecision::Precise;
            break;
    }
    return v;
}

AdMobError ToAdMobError(const AdFailure& failure, const std::string& adUnitId) {
    AdMobError e;
    // The domain is not set here and keeps the struct's default, the same text the show failures
    // below spell out.
    e.code = failure.code;
    e.message = failure.message;
    e.responseInfo = "{ \"adUnitId\": \"" + adUnitId + "\", \"adapters\": [\"simulated\"] }";
    return e;
}

AdMobError ToAdMobError(AdShowFailure failure) {
    switch (failure) {
        case AdShowFailure::AlreadyShown:
            return {1, "The ad has already been shown.", "admob.simulated", ""};
        case AdShowFailure::NotReady:
            return {2, "The ad is not ready.", "admob.simulated", ""};
        case AdShowFailure::AnotherAdShowing:
            return {3, "Another full-screen ad is already showing.", "admob.simulated", ""};
    }
    // Reached only when no case matched; code 0 keeps it distinct from the three show failures
    // above.
    return {0, "Internal error.", "admob.simulated", ""};
}

ScreenAnchor ToScreenAnchor(AdMobAdPosition position) {
    switch (position) {
        case AdMobAdPosition::Top:
            return ScreenAnchor::TopCenter;
        case AdMobAdPosition::Bottom:
            return ScreenAnchor::BottomCenter;
        case AdMobAdPosition::TopLeft:
            return ScreenAnchor::TopLeft;
        case AdMobAdPosition::TopRight:
            return ScreenAnchor::TopRight;
        case AdMobAdPosition::BottomLeft:
            return ScreenAnchor::BottomLeft;
        case AdMobAdPosition::BottomRight:
            return ScreenAnchor::BottomRight;
        case AdMobAdPosition::Center:
            return ScreenAnchor::Center;
    }
    // An unmatched position, such as a bad number cast from data, lands at the bottom centre.
    return ScreenAnchor::BottomCenter;
}
