#pragma once
// The AppLovin MAX back-end: banners (with the medium rectangle), interstitials, rewarded
// adverts and the app-open advert by ad unit id; the SDK keeps the adverts. Every
// full-screen unit has three ids: after a failed load it waits 1, 2 or 4 s and tries the
// next, round and round. With remote ids on, it starts only once the remote values are in
// (or their fetch failed). Lives on the facade's object.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/EventList.h"
#include "platform/services/MaxTypes.h"

enum class _bannerPosition { TopLeft = 0, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };
enum class BannerSize { Banner = 0, Adaptive, MediumRectangle };

struct MaxBannerUnit {
    std::string ANDROID, IOS;
    _bannerPosition AdPosition = _bannerPosition::BottomCenter;
    BannerSize bannerSize = BannerSize::Banner;
};

// A full-screen unit: the primary id and two fallbacks.
struct MaxFullScreenUnit {
    std::string ANDROID_1, ANDROID_2, ANDROID_3, IOS_1, IOS_2, IOS_3;
};

class MaxMediation : public Behaviour {
    TT_COMPONENT(MaxMediation)
    void ListFields(FieldTable& t) override;
    static inline bool DictUpdated = false;
    using Callback = std::function<void()>;

    Notification<> FullScreenAd_Shown, FullScreenAd_Closed, OnInterstitialClosed;

    bool _TestMode = true;
    bool _UseRemoteConfig = false;
    bool StopShowingAdsOnLowEndDevices = false;
    int minRamSize_GB = 1;
    int deviceRam = 0;
    bool lowRam = false;

    std::vector<MaxBannerUnit> _BannerAdUnit;
    std::vector<MaxFullScreenUnit> _InterstitialAdUnit, _RewardedAdUnit;
    MaxFullScreenUnit _AppOpenAdUnit;

    std::vector<std::string> _BannerAdId, InterstitialAdUnitId, RewardedAdUnitId;
    std::string AppOpenAdUnitId;
    std::vector<bool> _bannerLoaded, _bannerShowing, _bannerShowingForAllADs;
    std::vector<bool> isShowingInterstitial, isShowingRewarded;
    std::vector<int> interstitialAdAttempt, rewardedAdAttempt;
    int AppOpenAdAttempt = 0;
    bool isShowingAppOpen = false;
    bool isLoadingAppopenAd = false;
    bool CanShowAppOpen = true;
    bool CanShowAppOpenAtStartup = true;
    bool rewardGiven = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Show_BannerAd(int index);
    void Load_BannerAd(int index);
    void Hide_BannerAd(int index);
    void Destroy_BannerAd(int index);
    void HideActiveBanners();
    void ShowActiveBanners();
    int BannerSlotCount() const { return static_cast<int>(_BannerAdId.size()); }

    void LoadInterstitial(int index);
    void ShowInterstitialAd(int index);
    void LoadRewardedAd(int index);
    // Calls `failed` whenever no reward follows: not ready, no such slot, closed early.
    void ShowRewardedAd(int index, Callback reward, Callback failed);
    bool InterstitialReady(int index) const;
    bool RewardedReady(int index) const;

    void LoadAppOpen();
    void ShowAppOpenConditional();
    void ShowAppOpenAdIfAvailable();
    void ShowDebugMediation();

    void RemoteConfigUpdate();
    bool sdkReady() const { return sdkReady_; }

    static void PrintStatus(const std::string& text, bool errorLog = false);

  private:
    enum class Kind { Interstitial, Rewarded, AppOpen };
    void SetIds(Kind kind, int index, int choice);
    void OfferDefaultsToRemoteConfig();
    void MemoryCheckAndStart();
    void OnSdkInitialized(const MaxSdkConfiguration& configuration);
    void SubscribeOnce();
    void CreateBanner(int index);
    int SlotOf(const std::vector<std::string>& ids, const std::string& adUnitId) const;
    Routine RetryLoad(Kind kind, int index, float seconds);
    void FullScreenEnded(Kind kind, const std::string& adUnitId, bool displayFailed);
    void ReportRevenue(int solarType, const MaxAdInfo& info);
    Routine SendImpressionRecord(int solarType, MaxAdInfo info);
    bool AnyFullScreenShowing() const;

    bool started_ = false;
    bool sdkReady_ = false;
    bool subscribed_ = false;
    Callback reward_, failed_;
    std::vector<std::pair<int, int>> listeners_;
};
