/*
 * Puts a banner view in front of the shared ad simulator. The constructor registers a placement
 * and keeps the id it gets back, which visibility, creative and removal calls then use. A load
 * result first updates the view and the simulator's banner, then raises the event. Pending
 * callbacks capture the raw view pointer, so they test the weak alive_ token before touching it.
 */
#include "platform/services/AdMobBannerView.h"

#include "platform/core/Log.h"
#include "platform/services/AdMobInternal.h"
#include "platform/services/AdSimulator.h"

AdMobBannerView::AdMobBannerView(std::string adUnitId, AdMobAdSize size, AdMobAdPosition position)
    : adUnitId_(std::move(adUnitId)) {
    BannerPlacement p;
    p.network = AdSimNetwork::AdMob;
    // An exact 300 by 250 is needed for a medium rectangle; 728 by 90, for instance, is still a
    // Banner.
    p.format = size.width == 300 && size.height == 250 ? AdSimFormat::MediumRectangle : AdSimFormat::Banner;
    p.adUnitId = adUnitId_;
    p.anchor = ToScreenAnchor(position);
    p.width = size.width == AdMobAdSize::kFullWidth ? BannerPlacement::kFullWidth : size.width;
    p.height =
        size.kind == AdMobAdSize::Kind::AnchoredAdaptive ? BannerPlacement::kAdaptiveHeight : size.height;
    std::weak_ptr<bool> alive = alive_;
    p.onImpression = [this, alive](const AdCreative& creative) {
        if (alive.expired()) return;
        OnAdPaid.Raise(ToAdMobValue(creative));
    };
    bannerId_ = AdSimulator::AddBanner(std::move(p));
    // Shown once loaded, as the real banner view is.
    AdSimulator::SetBannerVisible(bannerId_, true);
}

AdMobBannerView::~AdMobBannerView() {
    Destroy();
}

void AdMobBannerView::LoadAd(const AdMobAdRequest&) {
    if (destroyed_) {
        Debug::LogWarning("AdMob: LoadAd on a destroyed banner " + adUnitId_ + " ignored");
        return;
    }
    AdSimulator::CancelLoad(loadTicket_);
    const BannerState* state = AdSimulator::Banner(bannerId_);
    const AdSimFormat format = state ? state->placement.format : AdSimFormat::Banner;
    std::weak_ptr<bool> alive = alive_;
    loadTicket_ =
        AdSimulator::Load(AdSimNetwork::AdMob, format, adUnitId_, [this, alive](const AdLoadResult& r) {
            if (alive.expired()) return;
            // The ticket is spent, so a LoadAd made from one of the handlers below has no old load
            // to cancel.
            loadTicket_ = 0;
            if (r.filled) {
                // Set before the event so that handlers already see IsLoaded as true. A failed
                // reload leaves this flag as it was.
                loaded_ = true;
                AdSimulator::SetBannerCreative(bannerId_, r.creative);
                OnBannerAdLoaded.Raise();
            } else {
                OnBannerAdLoadFailed.Raise(ToAdMobError(r.failure, adUnitId_));
            }
        });
}

void AdMobBannerView::Show() {
    if (!destroyed_) AdSimulator::SetBannerVisible(bannerId_, true);
}

void AdMobBannerView::Hide() {
    if (!destroyed_) AdSimulator::SetBannerVisible(bannerId_, false);
}

void AdMobBannerView::Destroy() {
    // The destructor comes here too, so an earlier explicit Destroy must turn the second call into
    // a no-op.
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    alive_.reset();
    AdSimulator::CancelLoad(loadTicket_);
    AdSimulator::RemoveBanner(bannerId_);
}
