#pragma once
// The simulated funnel-and-revenue analytics service: progression events with
// a status, design events, advert events and impression-level revenue taken
// straight from the ad networks' paid events. Events sent before Initialize
// are dropped with a warning, as the real service does. Records go to
// analytics.jsonl under service "Funnel".
#include <string>

class AdMobBannerView;
class AdMobFullScreenAd;

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class FunnelAdAction { Undefined = 0, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class FunnelAdType {
    Undefined = 0,
    Video,
    RewardedVideo,
    Playable,
    Interstitial,
    OfferWall,
    Banner,
    AppOpen
};

const char* ProgressionStatusName(ProgressionStatus status);
const char* FunnelAdActionName(FunnelAdAction action);
const char* FunnelAdTypeName(FunnelAdType type);

class FunnelService {
  public:
    static void Initialize();
    static bool IsInitialized();

    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02 = "",
                                    const std::string& progression03 = "");
    static void AddDesignEvent(const std::string& eventId);
    static void AddDesignEvent(const std::string& eventId, double value);
    static void AddAdEvent(FunnelAdAction action, FunnelAdType type, const std::string& adSdkName,
                           const std::string& adPlacement);

    // Impression-level revenue: every paid event of the advert (AdMob, once per
    // advert object) or of the whole MAX network (once) becomes a record.
    static void SubscribeAdMobImpressions(const std::string& adUnitId, AdMobBannerView& banner);
    static void SubscribeAdMobImpressions(const std::string& adUnitId, AdMobFullScreenAd& advert);
    static void SubscribeMaxImpressions();

  private:
    friend class ServiceHub;
    static void Reset();
};
