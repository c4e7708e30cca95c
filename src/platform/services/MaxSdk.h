#pragma once
// The simulated AppLovin-MAX-style network: everything is addressed by ad unit
// id and the SDK keeps the adverts itself. Loads wait for InitializeSdk to
// complete (earlier loads fail with code -1). All callbacks are in
// MaxSdk::Events() and run on the main thread from ServiceHub::Update.
#include <string>

#include "platform/math/Color.h"
#include "platform/services/MaxCallbacks.h"
#include "platform/services/MaxTypes.h"

class MaxSdk {
  public:
    static MaxCallbacks& Events();

    static void InitializeSdk();
    static bool IsInitialized();
    // Writes the state of every ad unit to the log.
    static void ShowMediationDebugger();

    // Banners (320x50; full width and adaptive height with "adaptive_banner" = "true",
    // which must be set before the banner is created). Created hidden.
    static void CreateBanner(const std::string& adUnitId, MaxAdPosition bannerPosition);
    static void CreateBanner(const std::string& adUnitId, const MaxAdViewConfiguration& configuration);
    static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                        const std::string& value);
    static void SetBannerBackgroundColor(const std::string& adUnitId, Color colour);
    static void LoadBanner(const std::string& adUnitId);
    // After each load (or failure), loads again every refreshSeconds of services.json.
    static void StartBannerAutoRefresh(const std::string& adUnitId);
    static void StopBannerAutoRefresh(const std::string& adUnitId);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void DestroyBanner(const std::string& adUnitId);

    // Medium rectangles (300x250): the same operations.
    static void CreateMRec(const std::string& adUnitId, MaxAdPosition position);
    static void CreateMRec(const std::string& adUnitId, const MaxAdViewConfiguration& configuration);
    static void SetMRecExtraParameter(const std::string& adUnitId, const std::string& key,
                                      const std::string& value);
    static void SetMRecBackgroundColor(const std::string& adUnitId, Color colour);
    static void LoadMRec(const std::string& adUnitId);
    static void StartMRecAutoRefresh(const std::string& adUnitId);
    static void StopMRecAutoRefresh(const std::string& adUnitId);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);
    static void DestroyMRec(const std::string& adUnitId);

    // Full-screen formats. A ready advert can be shown at once; showing one that
    // is not ready raises display-failed. Each shown advert ends with exactly one
    // hidden or display-failed callback.
    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId);
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId);
    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId);

  private:
    friend class ServiceHub;
    static void Reset();
};
