#pragma once
// An app-open advert of the simulated AdMob network.
#include "platform/services/AdMobFullScreenAd.h"

class AdMobAppOpenAd : public AdMobFullScreenAd {
  public:
    using AdMobFullScreenAd::AdMobFullScreenAd;

    // The completion gets the advert, or no advert and the load error.
    static void Load(const std::string& adUnitId, const AdMobAdRequest&,
                     LoadCallback<AdMobAppOpenAd> onLoaded) {
        LoadAs<AdMobAppOpenAd>(AdSimFormat::AppOpen, adUnitId, std::move(onLoaded));
    }
    void Show() { ShowAd(nullptr); }
};
