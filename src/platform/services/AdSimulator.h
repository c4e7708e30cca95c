#pragma once
// The ad-serving core both simulated networks share: fill and latency of loads,
// the one full-screen advert on screen (countdown, reward, early close, click),
// the banners on screen, and the ads.jsonl record. The network facades only
// translate between this core and their own SDK-shaped calls and callbacks.
//
// Every handler passed here runs from ServiceHub::Update on the main thread,
// never inside the call that passed it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/services/AdSimTypes.h"
#include "platform/services/ServicesConfig.h"

struct AdLoadResult {
    bool filled = false;
    AdFailure failure;    // when not filled
    AdCreative creative;  // when filled
};

enum class AdShowFailure { AnotherAdShowing, NotReady, AlreadyShown };

struct FullScreenHandlers {
    std::function<void()> opened;
    std::function<void(const AdCreative&)> paid;  // right after opened: the impression's revenue
    std::function<void()> clicked;
    std::function<void()> rewarded;  // rewarded formats, once the countdown finished
    std::function<void()> closed;
    std::function<void(AdShowFailure)> failedToShow;
};

struct BannerPlacement {
    static constexpr int kFullWidth = -1;       // the screen's width
    static constexpr int kAdaptiveHeight = -1;  // derived from the width

    AdSimNetwork network = AdSimNetwork::AdMob;
    AdSimFormat format = AdSimFormat::Banner;
    std::string adUnitId;
    ScreenAnchor anchor = ScreenAnchor::BottomCenter;
    int width = 320;
    int height = 50;
    Color background{0.12f, 0.12f, 0.14f, 1.0f};
    // Raised once per loaded creative, the first time it is on screen.
    std::function<void(const AdCreative&)> onImpression;
};

struct BannerState {
    uint64_t id = 0;
    BannerPlacement placement;
    bool visible = false;
    std::optional<AdCreative> creative;
    bool impressionDone = false;
};

class AdSimulator {
  public:
    using LoadTicket = uint64_t;
    using BannerId = uint64_t;

    // Draws latency, fill and the creative from the ad unit's own seeded stream.
    static LoadTicket Load(AdSimNetwork network, AdSimFormat format, const std::string& adUnitId,
                           std::function<void(const AdLoadResult&)> done);
    static void CancelLoad(LoadTicket ticket);
    static bool IsLoadPending(LoadTicket ticket);

    // Puts a full-screen advert on screen. Ends with exactly one of closed or
    // failedToShow (another advert already on screen).
    static void Show(const AdCreative& creative, FullScreenHandlers handlers);
    // For a network that refuses a show itself (not loaded, used up): reports it on the next Update.
    static void FailShowLater(AdShowFailure failure, std::function<void(AdShowFailure)> failedToShow);
    static bool IsShowingFullScreen();
    static const AdCreative* ShowingCreative();
    static double ShowingElapsedSeconds();
    // The close button can be used: the countdown is over, or the advert is a
    // rewarded one (closing it early gives up the reward).
    static bool CanCloseNow();
    // The close button. False (nothing happens) while it cannot be used.
    static bool RequestClose();
    // A click on the advert (window builds).
    static void Click();
    // Window builds: a person closes full-screen adverts. Headless: the simulated
    // viewer closes them after their countdown (or early, when drawn so).
    static void SetInteractive(bool interactive);
    static bool Interactive();

    static BannerId AddBanner(BannerPlacement placement);
    static void RemoveBanner(BannerId id);
    static void SetBannerVisible(BannerId id, bool visible);
    static void SetBannerCreative(BannerId id, std::optional<AdCreative> creative);
    static void SetBannerBackground(BannerId id, Color colour);
    static const BannerState* Banner(BannerId id);
    static std::vector<const BannerState*> Banners();

    // Hub only.
    static void Tick();
    static void Reset();
};
