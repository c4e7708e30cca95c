/*
 * Turns the shared advert enums into text and sorts formats into groups. The switches list the
 * enumerators without a default, and the return after each one covers a value cast from outside
 * the enum. The simulator relies on the two predicates to decide which adverts get a countdown and
 * which can pay a reward.
 */
#include "platform/services/AdSimTypes.h"

const char* AdSimNetworkName(AdSimNetwork network) {
    // Any value other than AdMob reads as "MAX". The simulator builds random stream names and
    // creative counter keys from this text, so changing it changes those keys too.
    return network == AdSimNetwork::AdMob ? "AdMob" : "MAX";
}

const char* AdSimFormatKey(AdSimFormat format) {
    switch (format) {
        case AdSimFormat::Banner:
            return "banner";
        case AdSimFormat::MediumRectangle:
            return "mrec";
        case AdSimFormat::Interstitial:
            return "interstitial";
        case AdSimFormat::Rewarded:
            return "rewarded";
        case AdSimFormat::RewardedInterstitial:
            return "rewardedInterstitial";
        case AdSimFormat::AppOpen:
            return "appOpen";
    }
    return "banner";
}

const char* AdSimFormatTitle(AdSimFormat format) {
    switch (format) {
        case AdSimFormat::Banner:
            return "Banner";
        case AdSimFormat::MediumRectangle:
            return "Medium rectangle";
        case AdSimFormat::Interstitial:
            return "Interstitial";
        case AdSimFormat::Rewarded:
            return "Rewarded";
        case AdSimFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        case AdSimFormat::AppOpen:
            return "App open";
    }
    return "Banner";
}

bool IsFullScreenFormat(AdSimFormat format) {
    // Defined by exclusion, so a format added to the enum counts as full-screen until it is listed
    // here.
    return format != AdSimFormat::Banner && format != AdSimFormat::MediumRectangle;
}

bool IsRewardedFormat(AdSimFormat format) {
    return format == AdSimFormat::Rewarded || format == AdSimFormat::RewardedInterstitial;
}

const char* RevenuePrecisionKey(RevenuePrecision precision) {
    switch (precision) {
        case RevenuePrecision::Unknown:
            return "unknown";
        case RevenuePrecision::Estimated:
            return "estimated";
        case RevenuePrecision::PublisherDefined:
            return "publisherDefined";
        case RevenuePrecision::Precise:
            return "precise";
    }
    return "unknown";
}
