// What the simulated networks put on screen: banners and the full-screen advert.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/services/AdMobBannerView.h"
#include "platform/services/AdMobInterstitialAd.h"
#include "platform/services/AdMobRewardedAd.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/MaxSdk.h"

namespace {
// Each format configured here has a fillRate of 1, so no load fails by chance and the tests can
// count exact events. They step simulated time with Advance and read the screen through
// AdOverlay::Current(), so a check placed before the matching Advance sees the state from before
// the change.
class AdScreen : public ServicesFixture {
  protected:
    // The 1280 by 720 screen set here is the basis of every expected rectangle in these tests. The
    // base SetUp runs first because Configure belongs to that fixture.
    void SetUp() override {
        ServicesFixture::SetUp();
        AdOverlay::SetScreenSize(1280, 720);
        Configure(R"({"networks": {
            "AdMob": {"formats": {"banner": {"fillRate": 1, "loadLatency": 0.5, "revenue": 0.001},
                                  "mrec": {"fillRate": 1, "loadLatency": 0.5},
                                  "interstitial": {"fillRate": 1, "showSeconds": 3},
                                  "rewarded": {"fillRate": 1, "showSeconds": 6, "earlyCloseChance": 0}}},
            "MAX": {"formats": {"banner": {"fillRate": 1, "loadLatency": 0.5, "refreshSeconds": 10},
                                "mrec": {"fillRate": 1, "loadLatency": 0.5}}}}})");
    }
};

// The result points into s.banners, so s must outlive it; that is why the tests keep a local copy
// of the state before reading a rectangle. Passing AdOverlay::Current() directly is fine only for
// a null check within the same expression. Null means the unit is not on screen.
const OverlayBanner* FindBanner(const AdOverlayState& s, const std::string& id) {
    for (const auto& b : s.banners)
        if (b.adUnitId == id) return &b;
    return nullptr;
}
}  // namespace

TEST_F(AdScreen, AdMobBannerIsDrawnAtItsPositionOnceLoadedAndPaysOncePerLoad) {
    AdMobBannerView bottom("bottom", AdMobAdSize::Banner(), AdMobAdPosition::Bottom);
    AdMobBannerView adaptive("adaptive",
                             AdMobAdSize::CurrentOrientationAnchoredAdaptive(AdMobAdSize::kFullWidth),
                             AdMobAdPosition::Top);
    AdMobBannerView hidden("hidden", AdMobAdSize::MediumRectangle(), AdMobAdPosition::TopRight);
    int loaded = 0, paid = 0;
    bottom.OnBannerAdLoaded.AddListener([&] { ++loaded; });
    bottom.OnAdPaid.AddListener([&](const AdMobAdValue& v) {
        ++paid;
        // The configured revenue of 0.001 arrives in millionths: 0.001 * 1,000,000 = 1000.
        EXPECT_EQ(v.valueMicros, 1000);
    });
    hidden.Hide();  // before its load: it must stay hidden afterwards
    for (auto* b : {&bottom, &adaptive, &hidden}) b->LoadAd({});
    // LoadAd puts nothing on screen by itself. The configured latency is 0.5 s, so the 0.6 s
    // advanced next is enough for all three loads.
    EXPECT_TRUE(AdOverlay::Current().banners.empty());
    Advance(0.6);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(hidden.IsLoaded());

    const AdOverlayState s = AdOverlay::Current();
    // Three views have loaded but only two are listed, because the overlay leaves out the one that
    // was hidden.
    ASSERT_EQ(s.banners.size(), 2u);
    const OverlayBanner* b = FindBanner(s, "bottom");
    ASSERT_TRUE(b);
    // A 320 by 50 banner is centred and sits on the bottom edge: x = (1280 - 320) / 2 = 480 and y
    // = 720 - 50 = 670.
    EXPECT_FLOAT_EQ(b->rect.x, 480);
    EXPECT_FLOAT_EQ(b->rect.y, 670);
    EXPECT_FLOAT_EQ(b->rect.width, 320);
    EXPECT_FLOAT_EQ(b->rect.height, 50);
    EXPECT_EQ(b->network, "AdMob");
    const OverlayBanner* a = FindBanner(s, "adaptive");
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->rect.width, 1280);
    EXPECT_FLOAT_EQ(a->rect.y, 0);
    // The adaptive height is chosen by the view, so only its bounds of 50 and 90 are fixed here,
    // while the width must fill the screen.
    EXPECT_GE(a->rect.height, 50);
    EXPECT_LE(a->rect.height, 90);

    // Hiding and showing the same creative is not a second impression.
    bottom.Hide();
    EXPECT_EQ(FindBanner(AdOverlay::Current(), "bottom"), nullptr);
    bottom.Show();
    Advance(0.1);
    EXPECT_EQ(paid, 1);
    hidden.Show();
    EXPECT_TRUE(FindBanner(AdOverlay::Current(), "hidden"));

    // A destroyed view is gone and never called back.
    bottom.LoadAd({});
    // Destroy comes while the second load is still under way. The full second advanced afterwards
    // would cover its 0.5 s latency, so loaded staying at 1 shows that the pending callback was
    // dropped.
    bottom.Destroy();
    Advance(1.0);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(FindBanner(AdOverlay::Current(), "bottom"), nullptr);
}

TEST_F(AdScreen, MaxBannersShowOnRequestAndRefreshThemselves) {
    MaxSdk::InitializeSdk();
    Advance(1.0);
    int loads = 0, revenue = 0;
    MaxSdk::Events().Banner.OnAdLoaded.AddListener([&](const std::string&, const MaxAdInfo&) { ++loads; });
    MaxSdk::Events().Banner.OnAdRevenuePaid.AddListener([&](const std::string& id, const MaxAdInfo& i) {
        ++revenue;
        EXPECT_EQ(id, "max-banner");
        EXPECT_EQ(i.adFormat, "BANNER");
    });
    MaxSdk::SetBannerExtraParameter("max-banner", "adaptive_banner", "true");
    MaxSdk::CreateBanner("max-banner", MaxAdPosition::BottomCenter);
    MaxSdk::SetBannerBackgroundColor("max-banner", Color::black());
    MaxSdk::CreateMRec("max-mrec", MaxAdViewConfiguration{MaxAdPosition::Centered});
    MaxSdk::LoadBanner("max-banner");
    MaxSdk::StartBannerAutoRefresh("max-banner");
    MaxSdk::LoadMRec("max-mrec");
    Advance(0.6);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(AdOverlay::Current().banners.empty());  // loaded, not yet shown
    // Loading alone earns nothing with MAX; the revenue event waits until the banner is shown.
    EXPECT_EQ(revenue, 0);

    MaxSdk::ShowBanner("max-banner");
    MaxSdk::ShowMRec("max-mrec");
    Advance(0.1);
    EXPECT_EQ(revenue, 1);
    const AdOverlayState s = AdOverlay::Current();
    const OverlayBanner* banner = FindBanner(s, "max-banner");
    const OverlayBanner* mrec = FindBanner(s, "max-mrec");
    ASSERT_TRUE(banner && mrec);
    EXPECT_FLOAT_EQ(banner->rect.width, 1280);
    // Bottom edge rather than y is compared, since the height of the adaptive banner is not fixed
    // by the test.
    EXPECT_FLOAT_EQ(banner->rect.y + banner->rect.height, 720);
    EXPECT_FLOAT_EQ(banner->background.a, 1.0f);
    EXPECT_FLOAT_EQ(banner->background.r, 0.0f);
    // The 300 by 250 rectangle is centred both ways: (1280 - 300) / 2 = 490 and (720 - 250) / 2 =
    // 235.
    EXPECT_FLOAT_EQ(mrec->rect.x, 490);
    EXPECT_FLOAT_EQ(mrec->rect.y, 235);

    // Ten seconds between refreshes plus 0.5 s of loading fit into 10.6 s, but a second refresh
    // does not, so both counters rise by exactly one.
    Advance(10.6);  // one refresh: a new creative, a new impression
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(revenue, 2);
    MaxSdk::StopBannerAutoRefresh("max-banner");
    // Twenty seconds would leave room for another refresh, so an unchanged count proves that the
    // timer has stopped.
    Advance(20.0);
    EXPECT_EQ(loads, 2);

    MaxSdk::HideBanner("max-banner");
    MaxSdk::DestroyMRec("max-mrec");
    EXPECT_TRUE(AdOverlay::Current().banners.empty());
}

TEST_F(AdScreen, FullScreenAdvertCoversTheScreenWithACountdownAndClosesItselfHeadless) {
    std::shared_ptr<AdMobInterstitialAd> ad;
    AdMobInterstitialAd::Load("inter-unit", {}, [&](auto a, const auto&) { ad = a; });
    Advance(2.0);
    ASSERT_TRUE(ad);
    int closed = 0;
    ad->OnAdFullScreenContentClosed.AddListener([&] { ++closed; });
    ad->Show();
    Advance(1.1);
    const AdOverlayState s = AdOverlay::Current();
    ASSERT_TRUE(s.fullScreen);
    EXPECT_EQ(s.fullScreen->title, "Advertisement");
    EXPECT_EQ(s.fullScreen->caption, "AdMob · Interstitial · inter-unit");
    // The advert lasts 3 s and 1.1 s have been advanced, which leaves about 1.9 s. The tolerance
    // allows for frame steps, and the hint shows the remainder as a whole 2.
    EXPECT_NEAR(s.fullScreen->remainingSeconds, 1.92f, 0.05f);
    EXPECT_FALSE(s.fullScreen->closeEnabled);
    EXPECT_EQ(s.fullScreen->closeHint, "Close in 2");
    // A close request is refused, not queued, while the countdown runs.
    EXPECT_FALSE(AdOverlay::RequestClose());
    // Together with the earlier 1.1 s this passes the 3 s show time, and without interactive mode
    // the advert then ends with no request.
    Advance(2.0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdOverlay::Current().fullScreen);
}

TEST_F(AdScreen, InWindowAPersonClosesTheAdvert) {
    // Interactive mode turns off the automatic close, so each advert stays up until RequestClose
    // is accepted.
    AdOverlay::SetInteractive(true);
    std::shared_ptr<AdMobInterstitialAd> inter;
    std::shared_ptr<AdMobRewardedAd> rewarded;
    AdMobInterstitialAd::Load("i", {}, [&](auto a, const auto&) { inter = a; });
    AdMobRewardedAd::Load("r", {}, [&](auto a, const auto&) { rewarded = a; });
    Advance(3.0);
    ASSERT_TRUE(inter && rewarded);
    int closed = 0, rewards = 0;
    inter->OnAdFullScreenContentClosed.AddListener([&] { ++closed; });
    rewarded->OnAdFullScreenContentClosed.AddListener([&] { ++closed; });

    inter->Show();
    Advance(5.0);  // past the countdown it waits for the close button
    ASSERT_TRUE(AdOverlay::Current().fullScreen);
    EXPECT_TRUE(AdOverlay::Current().fullScreen->closeEnabled);
    EXPECT_TRUE(AdOverlay::RequestClose());
    // RequestClose only records the wish. The closed event is raised in the next
    // ServiceHub::Update, so listeners do not run inside the call.
    EXPECT_EQ(closed, 0);
    ServiceHub::Update(1.0f / 60.0f);
    EXPECT_EQ(closed, 1);

    rewarded->Show([&](const AdMobReward&) { ++rewards; });
    Advance(2.0);
    EXPECT_EQ(AdOverlay::Current().fullScreen->closeHint, "Close (no reward)");
    EXPECT_TRUE(AdOverlay::RequestClose());  // a rewarded advert may be left early
    // Even after the 6 s show time has gone by, no reward may follow, because the advert was left
    // after 2 s. The closed counter is shared by both adverts, hence 2.
    Advance(6.0);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(rewards, 0);
}
