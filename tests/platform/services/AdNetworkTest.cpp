// Loading and showing adverts through both simulated networks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ServicesFixture.h"
#include "platform/services/AdMobInterstitialAd.h"
#include "platform/services/AdMobRewardedAd.h"
#include "platform/services/AdMobRewardedInterstitialAd.h"
#include "platform/services/AdMobSdk.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/services/MaxSdk.h"

namespace {
// These tests load and show adverts against networks whose fill rate, latency, revenue and
// failures come from a JSON configuration. Requests only queue work; the answers arrive while the
// simulated clock is advanced, so a test calls, advances, then checks. AdMob hands out an advert
// object through a load callback, while MAX is addressed by ad unit id and reports through shared
// events. The configuration goes in before the networks are used, and MAX must be initialized
// before it loads. Both networks share one screen, so the shows have to be spaced out in time
// unless a clash is wanted.
class AdNetworks : public ServicesFixture {
  protected:
    // Initialization completes during updates, so a simulated second is let pass before the check.
    // Call it after Configure. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void InitMax() {
        MaxSdk::InitializeSdk();
        Advance(1.0);
        ASSERT_TRUE(MaxSdk::IsInitialized());
    }

    // Loads an AdMob interstitial and waits for the answer.
    std::shared_ptr<AdMobInterstitialAd> LoadAdMobInterstitial(const std::string& id,
                                                               std::optional<AdMobError>* error = nullptr) {
        std::shared_ptr<AdMobInterstitialAd> ad;
        bool done = false;
        AdMobInterstitialAd::Load(
            id, {}, [&](std::shared_ptr<AdMobInterstitialAd> a, const std::optional<AdMobError>& e) {
                ad = std::move(a);
                // On success this stores an empty optional, so an error left from an earlier load
                // is cleared.
                if (error) *error = e;
                done = true;
            });
        // Allows up to 600 steps of 1/60 s, ten simulated seconds, and stops at the answer. The
        // clock therefore ends close to the load's own latency, which the seeded test relies on
        // when it compares times.
        for (int i = 0; i < 600 && !done; ++i) ServiceHub::Update(1.0f / 60.0f);
        EXPECT_TRUE(done);
        return ad;
    }
};

// Counts what a shown advert reported.
struct ShowLog {
    // The last-value fields are overwritten by each event, so they describe only the latest
    // failure or payment.
    int opened = 0, closed = 0, failed = 0, rewards = 0, paid = 0;
    int lastErrorCode = 0;
    int64_t lastMicros = 0;
};

// The listeners keep a reference to the log, so it must outlive the events of the advert. Rewards
// are not counted here: AdMob passes them to the callback given to Show, and the test adds them
// itself.
void Watch(AdMobFullScreenAd& ad, ShowLog& log) {
    ad.OnAdFullScreenContentOpened.AddListener([&log] { ++log.opened; });
    ad.OnAdFullScreenContentClosed.AddListener([&log] { ++log.closed; });
    ad.OnAdFullScreenContentFailed.AddListener([&log](const AdMobError& e) {
        ++log.failed;
        log.lastErrorCode = e.code;
    });
    ad.OnAdPaid.AddListener([&log](const AdMobAdValue& v) {
        ++log.paid;
        log.lastMicros = v.valueMicros;
    });
}

// The events belong to a whole format, not to one advert, so the log counts whatever ad unit of
// that format is shown. Unlike the AdMob helper, this one counts rewards too, because MAX sends
// them as an event.
void WatchMax(MaxFullScreenCallbacks& events, ShowLog& log) {
    events.OnAdDisplayed.AddListener([&log](const std::string&, const MaxAdInfo&) { ++log.opened; });
    events.OnAdHidden.AddListener([&log](const std::string&, const MaxAdInfo&) { ++log.closed; });
    events.OnAdDisplayFailed.AddListener([&log](const std::string&, const MaxErrorInfo& e, const MaxAdInfo&) {
        ++log.failed;
        log.lastErrorCode = e.code;
    });
    events.OnAdReceivedReward.AddListener(
        [&log](const std::string&, const MaxReward&, const MaxAdInfo&) { ++log.rewards; });
    events.OnAdRevenuePaid.AddListener([&log](const std::string&, const MaxAdInfo&) { ++log.paid; });
}
}  // namespace

// The outcome, the error code and the time of each load are compared, so equal runs show that the
// seed settles the fill, the choice of failure and the latency together.
TEST_F(AdNetworks, SeededFillRateGivesTheSameLoadsEveryRun) {
    struct Load {
        bool filled;
        int code;
        double at;
        // Lets whole vectors of loads be compared. The times are compared exactly, which holds
        // because equal runs add up the same steps.
        bool operator==(const Load&) const = default;
    };
    auto run = [this](int seed) {
        // Each run has to start afresh, since the recorded times are absolute and the loads depend
        // on how many came before them.
        ServiceHub::Reset();
        Configure(R"({"seed": )" + std::to_string(seed) +
                  R"(, "networks": {"AdMob": {"formats": {"interstitial":
            {"fillRate": 0.5, "loadLatency": [0.1, 0.9],
             "failures": [{"code": 3, "message": "No fill."}, {"code": 2, "message": "Network error."}]}}}}})");
        std::vector<Load> loads;
        for (int i = 0; i < 30; ++i) {
            std::optional<AdMobError> error;
            auto ad = LoadAdMobInterstitial("unit-a", &error);
            // A filled load records code 0; an unfilled one records 3 or 2 from the configured
            // list.
            loads.push_back({ad != nullptr, error ? error->code : 0, ServiceHub::Now()});
        }
        return loads;
    };
    const auto first = run(42);
    const auto second = run(42);
    EXPECT_EQ(first, second);
    // At a fill rate of 0.5 about 15 of the 30 loads should succeed. The bounds accept 6 to 24,
    // enough to rule out a rate that is ignored without depending on one exact sequence.
    const auto filled = std::count_if(first.begin(), first.end(), [](const Load& l) { return l.filled; });
    EXPECT_GT(filled, 5);
    EXPECT_LT(filled, 25);
    EXPECT_NE(run(43), first);
}

TEST_F(AdNetworks, UnfilledLoadsCarryTheConfiguredCodeAndMessage) {
    // Four behaviours sit side by side: an AdMob format that fails, one that fills, a single AdMob
    // unit that fails, and two failing MAX formats. Each has its own code, so a mix-up between
    // them shows in the checks.
    Configure(R"({"networks": {
        "AdMob": {"formats": {"interstitial": {"fillRate": 0, "failures": [{"code": 77, "message": "Seventy-seven"}]},
                              "rewarded": {"fillRate": 1}},
                  "adUnits": {"broken-unit": {"fillRate": 0, "failures": [{"code": 9, "message": "Unit down"}]}}},
        "MAX": {"formats": {"interstitial": {"fillRate": 0, "failures": [{"code": -5001, "message": "Ad failed"}]},
                            "banner": {"fillRate": 0, "failures": [{"code": 204, "message": "No Fill"}]}}}}})");
    InitMax();

    std::optional<AdMobError> error;
    EXPECT_EQ(LoadAdMobInterstitial("any-unit", &error), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 77);
    EXPECT_EQ(error->message, "Seventy-seven");

    // A per-unit override replaces the format's behaviour for that unit only.
    std::optional<AdMobError> unitError;
    bool rewardedLoaded = false;
    // Both units are rewarded adverts, a format set to fill each time, so only the entry under
    // adUnits can make the first fail. They load side by side within the same three seconds.
    AdMobRewardedAd::Load("broken-unit", {},
                          [&](auto, const std::optional<AdMobError>& e) { unitError = e; });
    AdMobRewardedAd::Load("fine-unit", {}, [&](auto ad, const auto&) { rewardedLoaded = ad != nullptr; });
    Advance(3.0);
    ASSERT_TRUE(unitError);
    EXPECT_EQ(unitError->code, 9);
    EXPECT_TRUE(rewardedLoaded);

    int interCode = 0, bannerCode = 0;
    std::string interMessage;
    // MAX has no callback per load, so the listeners go in before the requests and the id tells
    // which unit failed.
    MaxSdk::Events().Interstitial.OnAdLoadFailed.AddListener(
        [&](const std::string& id, const MaxErrorInfo& e) {
            EXPECT_EQ(id, "max-inter");
            interCode = e.code;
            interMessage = e.message;
        });
    MaxSdk::Events().Banner.OnAdLoadFailed.AddListener(
        [&](const std::string&, const MaxErrorInfo& e) { bannerCode = e.code; });
    MaxSdk::LoadInterstitial("max-inter");
    MaxSdk::CreateBanner("max-banner", MaxAdPosition::BottomCenter);
    MaxSdk::LoadBanner("max-banner");
    Advance(3.0);
    EXPECT_EQ(interCode, -5001);
    EXPECT_EQ(interMessage, "Ad failed");
    EXPECT_EQ(bannerCode, 204);
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("max-inter"));
}

TEST_F(AdNetworks, CallbacksComeFromUpdateNeverFromTheCallItself) {
    // A latency of 0 is the hardest case for this rule: the answer is due at once and must still
    // wait for an update. The setting takes a single number here and a range in the seeded test.
    Configure(
        R"({"networks": {"AdMob": {"formats": {"interstitial": {"fillRate": 1, "loadLatency": 0, "showSeconds": 1}}}}})");
    std::shared_ptr<AdMobInterstitialAd> ad;
    AdMobInterstitialAd::Load("u", {}, [&](auto a, const auto&) { ad = a; });
    EXPECT_EQ(ad, nullptr);  // even with no latency
    // A step of zero delivers what is due without moving the clock.
    ServiceHub::Update(0.0f);
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(ad->CanShowAd());

    ShowLog log;
    Watch(*ad, log);
    ad->Show();
    EXPECT_EQ(log.opened, 0);
    // Show uses the advert up straight away, before the opened event has been delivered, so a
    // second Show cannot slip in between.
    EXPECT_FALSE(ad->CanShowAd());
    ServiceHub::Update(0.0f);
    EXPECT_EQ(log.opened, 1);
    // The payment is reported in the same update as the opening, not when the advert closes.
    EXPECT_EQ(log.paid, 1);
}

TEST_F(AdNetworks, RewardedAdvertClosedEarlyGivesNoReward) {
    for (bool early : {true, false}) {
        SCOPED_TRACE(early ? "closed early" : "watched to the end");
        ServiceHub::Reset();
        // A chance of 1 or 0 makes the outcome certain, so the test needs no seed.
        const std::string chance = early ? "1" : "0";
        Configure(R"({"networks": {
            "AdMob": {"formats": {"rewarded": {"fillRate": 1, "showSeconds": 10, "earlyCloseChance": )" +
                  chance + R"(},
                                  "rewardedInterstitial": {"fillRate": 1, "showSeconds": 10, "earlyCloseChance": )" +
                  chance + R"(}}},
            "MAX": {"formats": {"rewarded": {"fillRate": 1, "showSeconds": 10, "earlyCloseChance": )" +
                  chance + R"(}}}}})");
        InitMax();

        ShowLog admob, admobInter, max;
        std::shared_ptr<AdMobRewardedAd> rewarded;
        std::shared_ptr<AdMobRewardedInterstitialAd> rewardedInter;
        AdMobRewardedAd::Load("r", {}, [&](auto a, const auto&) { rewarded = a; });
        AdMobRewardedInterstitialAd::Load("ri", {}, [&](auto a, const auto&) { rewardedInter = a; });
        WatchMax(MaxSdk::Events().Rewarded, max);
        MaxSdk::LoadRewardedAd("mr");
        Advance(3.0);
        ASSERT_TRUE(rewarded && rewardedInter && MaxSdk::IsRewardedAdReady("mr"));
        Watch(*rewarded, admob);
        Watch(*rewardedInter, admobInter);

        // One at a time: a second full-screen advert cannot open over the first.
        rewarded->Show([&](const AdMobReward& r) {
            ++admob.rewards;
            EXPECT_EQ(r.type, "coins");
        });
        // Twelve seconds outlast the 10 second advert, so the screen is free again before the next
        // one is shown.
        Advance(12.0);
        rewardedInter->Show([&](const AdMobReward&) { ++admobInter.rewards; });
        Advance(12.0);
        MaxSdk::ShowRewardedAd("mr");
        Advance(12.0);

        for (const ShowLog* l : {&admob, &admobInter, &max}) {
            EXPECT_EQ(l->opened, 1);
            EXPECT_EQ(l->closed, 1);
            EXPECT_EQ(l->failed, 0);
            // An early close still counts as opened and closed, and not as a failure; the missing
            // reward is the only difference between the two passes.
            EXPECT_EQ(l->rewards, early ? 0 : 1);
        }
    }
}

// Five calls to show are made in all, and they end in one close and four failures: one for the
// first advert, one for the second and two for MAX.
TEST_F(AdNetworks, EveryShownAdvertEndsWithExactlyOneCloseOrFailure) {
    Configure(R"({"networks": {"AdMob": {"formats": {"interstitial": {"fillRate": 1, "showSeconds": 2}}},
                               "MAX": {"formats": {"interstitial": {"fillRate": 1, "showSeconds": 2}}}}})");
    InitMax();
    auto first = LoadAdMobInterstitial("a");
    auto second = LoadAdMobInterstitial("b");
    ShowLog one, two, max;
    Watch(*first, one);
    Watch(*second, two);
    WatchMax(MaxSdk::Events().Interstitial, max);
    MaxSdk::LoadInterstitial("m");
    Advance(3.0);

    // The first advert takes the screen for two seconds. The next two calls come before any
    // update, so they are refused across networks as well as within one.
    first->Show();
    second->Show();                 // another advert is on screen
    MaxSdk::ShowInterstitial("m");  // likewise, and the MAX advert is used up
    Advance(3.0);
    EXPECT_EQ(one.closed, 1);
    EXPECT_EQ(one.failed, 0);
    EXPECT_EQ(two.closed, 0);
    EXPECT_EQ(two.failed, 1);
    EXPECT_EQ(max.failed, 1);
    // This is the code for showing over another advert. The later call, made with nothing ready,
    // gives -24, so the two causes can be told apart.
    EXPECT_EQ(max.lastErrorCode, -23);
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("m"));

    first->Show();  // shown once already
    MaxSdk::ShowInterstitial("m");
    // A refusal needs only an update to be delivered, not the length of an advert.
    Advance(0.1);
    EXPECT_EQ(one.failed, 1);
    EXPECT_EQ(one.lastErrorCode, 1);
    EXPECT_EQ(max.failed, 2);
    EXPECT_EQ(max.lastErrorCode, -24);
    EXPECT_EQ(one.closed + two.closed + max.closed, 1);
}

TEST_F(AdNetworks, ImpressionsAndRevenueAreRecordedInAdsJsonl) {
    // AdMob sets a precision and MAX leaves it out, which lets the test check a configured value
    // and the default, estimated. The source name is given for MAX only.
    Configure(
        R"({"networks": {"AdMob": {"formats": {"interstitial": {"fillRate": 1, "revenue": 0.25, "showSeconds": 1,
                                                                      "precision": "precise"}}},
                               "MAX": {"formats": {"interstitial": {"fillRate": 1, "revenue": 0.0025, "showSeconds": 1,
                                                                    "sourceName": "SimNet"}}}}})");
    InitMax();
    auto ad = LoadAdMobInterstitial("admob-unit");
    ShowLog admob;
    Watch(*ad, admob);
    MaxAdInfo paid;
    MaxSdk::Events().Interstitial.OnAdRevenuePaid.AddListener(
        [&](const std::string&, const MaxAdInfo& i) { paid = i; });
    MaxSdk::LoadInterstitial("max-unit");
    Advance(2.0);
    ad->Show();
    // Each advert lasts one second, so the two seconds let it close before the next opens. That
    // fixes the order of the lines in the log.
    Advance(2.0);
    MaxSdk::ShowInterstitial("max-unit");
    Advance(2.0);

    // AdMob reports money in millionths: 0.25 * 1,000,000 = 250000. MAX reports the plain amount,
    // and so does the log file for AdMob.
    EXPECT_EQ(admob.lastMicros, 250000);
    EXPECT_DOUBLE_EQ(paid.revenue, 0.0025);
    EXPECT_EQ(paid.networkName, "SimNet");
    EXPECT_EQ(paid.adFormat, "INTER");
    EXPECT_EQ(paid.revenuePrecision, "estimated");

    const auto lines = ReadLines("ads.jsonl");
    std::vector<std::string> events;
    for (const auto& l : lines)
        events.push_back(l["network"].get<std::string>() + " " + l["event"].get<std::string>());
    // The indexes used below follow this order: 0 to 2 are the AdMob impression, revenue and
    // close, and 4 is the MAX revenue.
    EXPECT_EQ(events, (std::vector<std::string>{"AdMob impression", "AdMob revenue", "AdMob closed",
                                                "MAX impression", "MAX revenue", "MAX closed"}));
    EXPECT_DOUBLE_EQ(lines[1]["value"].get<double>(), 0.25);
    EXPECT_EQ(lines[1]["precision"], "precise");
    EXPECT_EQ(lines[1]["adUnitId"], "admob-unit");
    EXPECT_EQ(lines[4]["source"], "SimNet");
    EXPECT_TRUE(lines[2]["completed"].get<bool>());
    EXPECT_FALSE(lines[0]["time"].get<std::string>().empty());
}

TEST_F(AdNetworks, MaxNeedsItsInitializationBeforeLoading) {
    int initialized = 0, failedCode = 0;
    MaxSdk::Events().OnSdkInitialized.AddListener(
        [&](const MaxSdkConfiguration& c) { initialized += c.isSuccessfullyInitialized ? 1 : 0; });
    MaxSdk::Events().Rewarded.OnAdLoadFailed.AddListener(
        [&](const std::string&, const MaxErrorInfo& e) { failedCode = e.code; });
    // A load before initialization is not dropped silently: it fails through the usual event, one
    // update later, with code -1.
    MaxSdk::LoadRewardedAd("early");
    Advance(0.1);
    EXPECT_EQ(failedCode, -1);
    MaxSdk::InitializeSdk();
    // Even the initialized event waits for an update and does not come from inside the call.
    EXPECT_EQ(initialized, 0);
    Advance(1.0);
    EXPECT_EQ(initialized, 1);

    MaxSdk::LoadRewardedAd("later");
    // No update runs between the load and this call, so the report must still list the unit as
    // loading.
    MaxSdk::ShowMediationDebugger();
    EXPECT_TRUE(Logged("MAX mediation debugger: SDK initialized"));
    EXPECT_TRUE(Logged("REWARDED later: loading"));
}

TEST_F(AdNetworks, AdMobInitializationReportsAdapterStates) {
    Configure(R"({"networks": {"AdMob": {"initSeconds": 0.5,
        "adapters": [{"name": "Main", "ready": true}, {"name": "Slow", "ready": false}]}}})");
    std::optional<InitializationStatus> status;
    int calls = 0;
    AdMobSdk::Initialize([&](const std::optional<InitializationStatus>& s) {
        status = s;
        ++calls;
    });
    // The two steps sit either side of the configured 0.5 s: nothing has arrived at 0.4 s, and the
    // one callback has arrived by 0.6 s.
    Advance(0.4);
    EXPECT_EQ(calls, 0);
    Advance(0.2);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->adapterStatusMap.at("Main").initializationState, AdapterState::Ready);
    // An adapter that is not ready is reported as such and does not keep the initialization from
    // completing.
    EXPECT_EQ(status->adapterStatusMap.at("Slow").initializationState, AdapterState::NotReady);

    ServiceHub::Reset();
    Configure(R"({"networks": {"AdMob": {"initSucceeds": false}}})");
    // Puts a value in first, so that finding it empty afterwards proves the callback ran and
    // passed no status.
    status.emplace();
    AdMobSdk::Initialize([&](const std::optional<InitializationStatus>& s) { status = s; });
    Advance(1.0);
    EXPECT_FALSE(status);
    EXPECT_FALSE(AdMobSdk::IsInitialized());
}

TEST_F(AdNetworks, AppStateChangesAreDeliveredOnceEachOnTheNextUpdate) {
    std::vector<AppState> seen;
    AppStateNotifier::AppStateChanged().AddListener([&](AppState s) { seen.push_back(s); });
    AppStateNotifier::RaiseBackground();
    AppStateNotifier::RaiseBackground();  // focus lost twice is one change
    EXPECT_TRUE(seen.empty());
    // The two calls before this update give one Background event. Foreground is raised only after
    // it, so each change is delivered by an update of its own.
    ServiceHub::Update(0.0f);
    AppStateNotifier::RaiseForeground();
    ServiceHub::Update(0.0f);
    EXPECT_EQ(seen, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}
