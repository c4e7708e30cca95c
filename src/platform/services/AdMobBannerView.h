#pragma once
// A banner of the simulated AdMob network. Like the real one it is on screen as
// soon as it has loaded, unless Hide was called; Show and Hide only change
// whether it is drawn. Events are raised on the main thread from
// ServiceHub::Update, and never after the view was destroyed.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/AdMobTypes.h"
#include "platform/services/ServiceEvent.h"

class AdMobBannerView {
  public:
    AdMobBannerView(std::string adUnitId, AdMobAdSize size, AdMobAdPosition position);
    ~AdMobBannerView();
    AdMobBannerView(const AdMobBannerView&) = delete;
    AdMobBannerView& operator=(const AdMobBannerView&) = delete;

    // A new load replaces one still under way.
    void LoadAd(const AdMobAdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId_; }
    bool IsLoaded() const { return loaded_; }
    bool IsDestroyed() const { return destroyed_; }
    // Stable for the object's life; impression subscriptions key on it.
    uint64_t Handle() const { return bannerId_; }

    ServiceEvent<> OnBannerAdLoaded;
    ServiceEvent<const AdMobError&> OnBannerAdLoadFailed;
    ServiceEvent<const AdMobAdValue&> OnAdPaid;

  private:
    std::string adUnitId_;
    uint64_t bannerId_ = 0;
    uint64_t loadTicket_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;
    // Pending callbacks hold a weak copy: a destroyed view is never called back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
