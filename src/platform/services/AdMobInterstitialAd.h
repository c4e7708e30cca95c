#pragma once
// An interstitial advert of the simulated AdMob network.
#include "platform/services/AdMobFullScreenAd.h"

class AdMobInterstitialAd : public AdMobFullScreenAd {
  public:
    using AdMobFullScreenAd::AdMobFullScreenAd;

    // The completion gets the advert, or no advert and the load error.
    static void Load(const std::string& adUnitId, const AdMobAdRequest&,
                     LoadCallback<AdMobInterstitialAd> onLoaded) {
        LoadAs<AdMobInterstitialAd>(AdSimFormat::Interstitial, adUnitId, std::move(onLoaded));
    }
    void Show() { ShowAd(nullptr); }
};
