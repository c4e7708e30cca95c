#pragma once
// The AdMob back-end: gathers consent, starts the SDK and owns every AdMob advert of the
// game, per slot: banners (0 left, 1 right, 2 adaptive, 3 medium rectangle), interstitials,
// rewarded adverts, rewarded interstitials and the app-open advert. Lives on the facade's
// object. Nothing is requested before consent allows it, and nothing at all on a device
// below the memory cut-off.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/EventList.h"
#include "platform/services/AdMobAppOpenAd.h"
#include "platform/services/AdMobBannerView.h"
#include "platform/services/AdMobInterstitialAd.h"
#include "platform/services/AdMobRewardedAd.h"
#include "platform/services/AdMobRewardedInterstitialAd.h"
#include "platform/services/AppStateNotifier.h"

enum class BannerAdSize {
    Banner = 0,
    MediumRectangle,
    IABBanner,
    Leaderboard,
    adaptiveSize,
    adaptiveCustomSize_500,
    collapsible
};

struct _bannerAd {
    std::string ANDROID, IOS;
    AdMobAdPosition _AdPosition = AdMobAdPosition::Bottom;
    BannerAdSize adSize = BannerAdSize::Banner;
};

// One full-screen ad unit (interstitial, rewarded, rewarded interstitial, app-open).
struct _AdUnit {
    std::string ANDROID, IOS;
};

struct advanced {
    bool HideAllBannersWhenFullScreenAdShown = true;
    bool OnlyHideTopBannersWhenAppOpenShown = false;
};

class AdmobManager : public Behaviour {
    TT_COMPONENT(AdmobManager)
    void ListFields(FieldTable& t) override;
    // This back-end's default ids are in the remote-config handler's map.
    static inline bool DictUpdated = false;

    Notification<> FullScreenAd_Shown, FullScreenAd_Closed, OnInterstitialClosed;

    bool _UseMediation = false;
    bool _ExtraErrorLogs = false;
    bool _UseRemoteConfig = false;
    bool _TestMode = true;
    bool StopShowingAdsOnLowEndDevices = false;
    int minRamSize_GB = 1;
    int deviceRam = 0;
    bool lowRam = false;
    advanced Advanced;

    std::vector<_bannerAd> _BannerAdUnit;
    std::vector<_AdUnit> _InterstitialAdUnit, _RewardedAdUnit, _RewardedInterstitalAdUnit;
    _AdUnit _AppOpenAdUnit;

    std::vector<std::string> _BannerAdId, InterstitialAdId, RewardedAdId, RewardedInterstitialAdId;
    std::string _AppOpenAdId;

    std::vector<std::shared_ptr<AdMobBannerView>> _bannerViews;
    std::vector<bool> _bannerLoaded, _bannerShowing, _bannerShowingForAllADs;
    std::vector<std::shared_ptr<AdMobInterstitialAd>> _interstitialAd;
    std::vector<std::shared_ptr<AdMobRewardedAd>> _rewardedAd;
    std::vector<std::shared_ptr<AdMobRewardedInterstitialAd>> _rewardedInterstitialAd;
    std::vector<bool> isLoadingInterstitialAd, isLoadingRewardedAd, isLoadingRewardedInterstitialAd;
    std::shared_ptr<AdMobAppOpenAd> _appOpenAd;

    std::chrono::seconds TIMEOUT{4 * 60 * 60};
    double _expireTime = 0;  // service seconds
    bool isShowingAppopen = false;
    bool isLoadingAppopenAd = false;
    bool CanShowAppOpen = true;
    bool CanShowAppOpenAtStartup = true;
    // A banner that failed to load tries again after this while it should be on screen.
    float bannerRetrySeconds = 10;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Banners.
    void Show_BannerAd(int index);
    void LoadAndShow_BannerAd(int index);
    void Hide_BannerAd(int index);
    void Destroy_BannerAd(int index);
    void HideActiveBanners();
    void ShowActiveBanners();
    int BannerSlotCount() const { return static_cast<int>(_BannerAdId.size()); }

    // Full-screen formats, slot i. A rewarded show calls `failed` whenever no advert opens.
    void RequestAndLoadInterstitialAd(int index);
    void ShowInterstitialAd(int index);
    void RequestAndLoadRewardedAd(int index);
    void ShowRewardedAd(int index, std::function<void()> reward, std::function<void()> failed);
    void RequestAndLoadRewarded_InterstitalAd(int index);
    void ShowRewardedInterstitalAd(int index, std::function<void()> reward, std::function<void()> failed);
    bool InterstitialReady(int index) const;
    bool RewardedReady(int index) const;
    bool RewardedInterstitialReady(int index) const;
    int RewardedSlotCount() const { return static_cast<int>(RewardedAdId.size()); }
    int RewardedInterstitialSlotCount() const { return static_cast<int>(RewardedInterstitialAdId.size()); }

    // App-open.
    void LoadAppOpenAd();
    void ShowAppOpenConditional();
    void ShowAppOpenAdIfAvailable();

    // Consent.
    void GatherConsent(std::function<void()> onComplete);
    void OpenPrivacyOptions();
    void ResetConsentInformation();

    void RemoteConfigUpdate();
    // Adverts may be requested now: memory allows it and consent was given or is not needed.
    bool CanRequest(const char* what) const;

    static void PrintStatus(const std::string& text, bool errorLog = false);

  private:
    enum class Format { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
    void MemoryCheckAndConsent();
    void StartSdk();
    Routine Preload();
    Routine LaunchAppOpen();
    Routine RetryBanner(int index);
    void FillIds();
    void OfferDefaultsToRemoteConfig();
    bool BannerSlot(int index, const char* what) const;
    template <class T>
    void LoadSlot(Format format, int index, std::vector<std::shared_ptr<T>>& ads, std::vector<bool>& loading,
                  const std::vector<std::string>& ids);
    template <class T>
    void ShowSlot(Format format, int index, std::vector<std::shared_ptr<T>>& ads, std::vector<bool>& loading,
                  std::function<void()> reward, std::function<void()> failed);
    void WatchFullScreen(Format format, int index, AdMobFullScreenAd& ad);
    void FullScreenEnded(Format format, int index, bool closedNormally);
    void ReportRevenue(Format format, const std::string& adUnitId, const AdMobAdValue& value);
    Routine SendImpressionRecord(Format format, std::string adUnitId, AdMobAdValue value);
    void OnAppStateChanged(AppState state);

    bool consentStarted_ = false;
    bool sdkStarted_ = false;
    int appStateListener_ = -1;
    int remoteUpdatedListener_ = -1;
};
