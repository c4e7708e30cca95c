#pragma once
// The MAX-style SDK's callbacks, one group per format. Each carries the ad
// unit id; they are raised on the main thread from ServiceHub::Update.
#include <string>

#include "platform/services/MaxTypes.h"
#include "platform/services/ServiceEvent.h"

struct MaxAdViewCallbacks {
    ServiceEvent<const std::string&, const MaxAdInfo&> OnAdLoaded;
    ServiceEvent<const std::string&, const MaxErrorInfo&> OnAdLoadFailed;
    ServiceEvent<const std::string&, const MaxAdInfo&> OnAdRevenuePaid;
};

struct MaxFullScreenCallbacks {
    ServiceEvent<const std::string&, const MaxAdInfo&> OnAdLoaded;
    ServiceEvent<const std::string&, const MaxErrorInfo&> OnAdLoadFailed;
    ServiceEvent<const std::string&, const MaxAdInfo&> OnAdDisplayed;
    ServiceEvent<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> OnAdDisplayFailed;
    ServiceEvent<const std::string&, const MaxAdInfo&> OnAdHidden;
    ServiceEvent<const std::string&, const MaxAdInfo&> OnAdRevenuePaid;
    ServiceEvent<const std::string&, const MaxAdInfo&> OnAdClicked;
    // Rewarded only: the advert was watched to the end.
    ServiceEvent<const std::string&, const MaxReward&, const MaxAdInfo&> OnAdReceivedReward;
};

struct MaxCallbacks {
    ServiceEvent<const MaxSdkConfiguration&> OnSdkInitialized;
    MaxAdViewCallbacks Banner;
    MaxAdViewCallbacks MRec;
    MaxFullScreenCallbacks Interstitial;
    MaxFullScreenCallbacks Rewarded;
    MaxFullScreenCallbacks AppOpen;
};
