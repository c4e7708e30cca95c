#pragma once
// A rewarded advert of the simulated AdMob network.
#include "platform/services/AdMobFullScreenAd.h"

class AdMobRewardedAd : public AdMobFullScreenAd {
  public:
    using AdMobFullScreenAd::AdMobFullScreenAd;

    // The completion gets the advert, or no advert and the load error.
    static void Load(const std::string& adUnitId, const AdMobAdRequest&,
                     LoadCallback<AdMobRewardedAd> onLoaded) {
        LoadAs<AdMobRewardedAd>(AdSimFormat::Rewarded, adUnitId, std::move(onLoaded));
    }
    // onUserEarnedReward runs once the advert was watched to the end; not when it was closed early.
    void Show(std::function<void(const AdMobReward&)> onUserEarnedReward) {
        ShowAd(std::move(onUserEarnedReward));
    }
    AdMobReward GetRewardItem() const { return Reward(); }
};
