/*
 * Carries an advert from load to close. StartLoad asks the simulator for a creative and passes on
 * either that or a translated error, from which the header's template builds the typed object.
 * ShowAd then wraps the object's events as simulator handlers and hands them over with the
 * creative.
 */
#include "platform/services/AdMobFullScreenAd.h"

#include "platform/services/AdMobInternal.h"
#include "platform/services/AdSimulator.h"

namespace {
uint64_t g_nextHandle = 1;
}

AdMobFullScreenAd::AdMobFullScreenAd(LoadKey, AdCreative creative)
    : creative_(std::move(creative)), handle_(g_nextHandle++) {}

void AdMobFullScreenAd::StartLoad(
    AdSimFormat format, const std::string& adUnitId,
    std::function<void(const AdCreative*, const std::optional<AdMobError>&)> done) {
    AdSimulator::Load(AdSimNetwork::AdMob, format, adUnitId,
                      [adUnitId, done = std::move(done)](const AdLoadResult& r) {
                          if (r.filled)
                              done(&r.creative, std::nullopt);
                          else
                              done(nullptr, ToAdMobError(r.failure, adUnitId));
                      });
}

void AdMobFullScreenAd::ShowAd(std::function<void(const AdMobReward&)> onReward) {
    // A weak pointer does not keep the advert alive: the caller must hold its shared_ptr until the
    // close event, or the remaining events and the reward are dropped. During a handler the locked
    // pointer keeps the object valid.
    std::weak_ptr<AdMobFullScreenAd> weak = weak_from_this();
    // Each handler checks the object is still there and not destroyed.
    auto with = [weak](auto action) {
        return [weak, action](auto&&... args) {
            if (auto self = weak.lock(); self && !self->destroyed_) action(*self, args...);
        };
    };
    auto fail = with([](AdMobFullScreenAd& self, AdShowFailure f) {
        self.OnAdFullScreenContentFailed.Raise(ToAdMobError(f));
    });
    if (destroyed_ || shown_) {
        AdSimulator::FailShowLater(destroyed_ ? AdShowFailure::NotReady : AdShowFailure::AlreadyShown, fail);
        return;
    }
    // Set before the simulator is asked and not cleared on failure, so even a refused show uses up
    // the advert and the next attempt reports AlreadyShown.
    shown_ = true;
    FullScreenHandlers h;
    h.opened = with([](AdMobFullScreenAd& self) { self.OnAdFullScreenContentOpened.Raise(); });
    h.paid = with([](AdMobFullScreenAd& self, const AdCreative& c) { self.OnAdPaid.Raise(ToAdMobValue(c)); });
    h.clicked = with([](AdMobFullScreenAd& self) { self.OnAdClicked.Raise(); });
    if (onReward) h.rewarded = with([onReward](AdMobFullScreenAd& self) { onReward(self.Reward()); });
    h.closed = with([](AdMobFullScreenAd& self) { self.OnAdFullScreenContentClosed.Raise(); });
    h.failedToShow = fail;
    AdSimulator::Show(creative_, std::move(h));
}
