/*
 * Runs the AdsController facade with its AdMob or MAX back-end on simulated networks, from consent
 * and loading to callbacks, banners and revenue events. A test first describes the services with
 * Start or StartMax, then assembles the objects with Build or BuildMax, then lets Simulate carry
 * the timed loads and shows. Results come from back-end fields, the two callback counters, the log
 * and an analytics file in the test's own folder. MaxFlow inherits the folder, the services and
 * the counters from AdsFlow and swaps the back-end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/AdmobManager.h"
#include "ads/AdsController.h"
#include "ads/MaxMediation.h"
#include "analytics/GameAnalyticsInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AdMobSdk.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/MaxSdk.h"
#include "platform/services/Device.h"
#include "platform/services/ServicesConfig.h"
#include "platform/services/ServicesSystem.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "platform/services/RemoteConfigService.h"
#include "remote/FirebaseRemoteConfigHandler.h"
#include "support/EngineFixture.h"

namespace {
// The boot scene's facade with its AdMob back-end (test units, one slot of each full-screen
// format, the four banner slots) on the simulated networks.
class AdsFlow : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Process id and test name keep tests that run side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("tt-ads-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run under the same name may have left; saved consent or prefs
        // would change how start-up goes.
        std::filesystem::remove_all(dir);
        PersistentData::SetRoot(dir);
        PersistentData::Root();
        PlayerPrefs::Reset();
        ServiceHub::Reset();
        Time::timeScale = 1;
    }
    void TearDown() override {
        // The services go before the engine they ran on, and the folder goes last, once they can
        // no longer write to it.
        services.reset();
        EngineFixture::TearDown();
        ServiceHub::Reset();
        // Takes back the memory size set by the low-memory test, so the next test does not start
        // below the cut-off.
        Device::SetSystemMemoryOverrideMB(0);
        Time::timeScale = 1;
        std::filesystem::remove_all(dir);
    }

    // services.json on top of quick, always-filled AdMob adverts that are watched to the end.
    void Start(const std::string& extra = "{}") {
        // A show lasts 1 s, which is why Simulate(2) after a request covers the advert from
        // opening to closing.
        nlohmann::json fast = {{"fillRate", 1}, {"loadLatency", 0.2}, {"showSeconds", 1}, {"earlyCloseChance", 0}};
        nlohmann::json doc = {{"networks", {{"AdMob", {{"initSeconds", 0.1}, {"formats", {}}}}}},
                              {"consent", {{"seconds", 0.1}}}};
        for (const char* f : {"banner", "mrec", "interstitial", "rewarded", "rewardedInterstitial", "appOpen"})
            doc["networks"]["AdMob"]["formats"][f] = fast;
        // A merge patch replaces single keys deep inside the document: an extra that sets just the
        // rewarded fillRate keeps that format's latency and the other formats as they are.
        doc.merge_patch(nlohmann::json::parse(extra));
        services = std::make_unique<ServicesSystem>(ParseServicesConfig(doc, "test.json"));
    }

    void Build(bool debug = true) {
        // Set up while inactive, as a scene build does, so start-up sees the settings.
        auto* go = GameObject::Create("AdsController");
        go->SetActive(false);
        GameObject::Create("Analytics")->AddComponent<GameAnalyticsInitializer>();
        ads = go->AddComponent<AdsController>();
        admob = go->AddComponent<AdmobManager>();
        ads->DebugMode = debug;
        ads->_admobManager = Ref<AdmobManager>(admob);
        admob->StopShowingAdsOnLowEndDevices = true;
        // The low-memory test goes below this limit with 1900 MB.
        admob->minRamSize_GB = 2;
        // Tests address these slots by index: 0 top left, 1 top right, 2 the adaptive one at the
        // bottom, 3 the rectangle.
        admob->_BannerAdUnit = {{"", "", AdMobAdPosition::TopLeft, BannerAdSize::Banner},
                                {"", "", AdMobAdPosition::TopRight, BannerAdSize::Banner},
                                {"", "", AdMobAdPosition::Bottom, BannerAdSize::adaptiveSize},
                                {"", "", AdMobAdPosition::BottomLeft, BannerAdSize::MediumRectangle}};
        admob->_InterstitialAdUnit = {{}};
        admob->_RewardedAdUnit = {{}};
        admob->_RewardedInterstitalAdUnit = {{}};
        cover = GameObject::Create("Cover");
        cover->SetActive(false);
        ads->_LoadingAdStuff.BlackBackgroundImageForBanners = Ref<GameObject>(cover);
        go->SetActive(true);
    }
    // Started, consented and with every full-screen slot loaded.
    void BuildReady() {
        Start();
        Build();
        // Far longer than the 0.1 s for consent, 0.1 s for the network and 0.2 s for a load. A
        // failed ASSERT below ends this helper but not the test that called it.
        Simulate(8);
        ASSERT_TRUE(admob->InterstitialReady(0));
        ASSERT_TRUE(admob->RewardedReady(0));
    }
    // Returns the parameters of matching events in the order they were written. Without a file the
    // loop does not run and the list is empty.
    std::vector<nlohmann::json> Analytics(const std::string& service, const std::string& event) {
        // Written out first, because the events are read back from the file.
        AnalyticsLog::Flush();
        std::vector<nlohmann::json> found;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["service"] == service && j["event"] == event) found.push_back(j["parameters"]);
        }
        return found;
    }

    std::filesystem::path dir;
    std::unique_ptr<ServicesSystem> services;
    AdsController* ads = nullptr;
    AdmobManager* admob = nullptr;
    GameObject* cover = nullptr;
    // Tests compare exact counts, so a callback that fires twice shows up as well as one that is
    // missing.
    int rewards = 0, failures = 0;
    AdsController::Callback reward = [this] { ++rewards; };
    AdsController::Callback failed = [this] { ++failures; };
};
}  // namespace

TEST_F(AdsFlow, StartsAfterConsentAndPreloadsEveryFullScreenSlot) {
    Start();
    Build();
    Step();
    // The fallback of -1 tells a stored 0 from a missing key: start-up itself has to write the
    // value.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AdsRemoved, -1), 0);
    // Before consent nothing may be asked for.
    admob->RequestAndLoadInterstitialAd(0);
    EXPECT_FALSE(admob->isLoadingInterstitialAd[0]);
    // Consent, network start and the preloads fit in here many times over, so the slots fill
    // without a request from the test.
    Simulate(8);
    EXPECT_TRUE(std::filesystem::exists(dir / "consent.json"));
    EXPECT_TRUE(AdMobSdk::IsInitialized());
    EXPECT_TRUE(admob->InterstitialReady(0));
    EXPECT_TRUE(admob->RewardedReady(0));
    EXPECT_TRUE(admob->RewardedInterstitialReady(0));
    EXPECT_NE(admob->_appOpenAd, nullptr);
}

TEST_F(AdsFlow, BelowTheMemoryCutOffNothingStarts) {
    // Set before the objects are built, as start-up decides by it.
    Device::SetSystemMemoryOverrideMB(1900);
    Start();
    Build();
    Simulate(8);
    EXPECT_TRUE(admob->lowRam);
    EXPECT_FALSE(AdMobSdk::IsInitialized());
    EXPECT_FALSE(std::filesystem::exists(dir / "consent.json"));
    ads->ShowRewardedAd_Admob(reward, failed);
    ads->ShowBannerAd_Admob(0);
    // The rewarded request still answers, through its failure callback, so a caller is not left
    // waiting.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(admob->_bannerViews[0], nullptr);
}

TEST_F(AdsFlow, BannersShowOnceStayHiddenAndComeBackAfterAFullScreenAdvert) {
    BuildReady();
    ads->ShowBannerAd_Admob(0);
    ads->ShowBannerAd_Admob(0);
    // The second request for a slot already showing is logged and dropped.
    EXPECT_EQ(log.Count("Already bannerShowing [0]"), 1);
    ads->ShowBannerAd_Admob(1);
    ads->ShowBannerAd_Admob(2);
    ads->HideBannerAd_Admob(2);  // hidden before it has loaded
    ads->ShowBannerAd_Admob(3);
    ads->HideBannerAd_Admob(3);
    ads->ShowBannerAd_Admob(3);  // and wanted again before it has loaded
    // Longer than the 0.2 s load, so the hide and show calls made before loading now have to show
    // their effect.
    Simulate(1);
    EXPECT_EQ(AdOverlay::Current().banners.size(), 3u);  // left, right and the rectangle
    // Slot 2 did load and its view is kept, yet it stays off screen: a late load must not undo the
    // hide.
    ASSERT_TRUE(admob->_bannerLoaded[2]);
    EXPECT_FALSE(admob->_bannerViews[2]->IsDestroyed());
    EXPECT_EQ(admob->_bannerShowing, (std::vector<bool>{true, true, false, true}));

    ads->HideBannerAd_Admob(3);
    ads->HideBannerAd_Admob(1);  // the game hides this one before the advert
    ads->ShowInterstitialAd_Admob();
    EXPECT_TRUE(cover->activeSelf());
    // Slot 0 was the last one still showing; the advert takes it down as well.
    EXPECT_EQ(admob->_bannerShowing, (std::vector<bool>{false, false, false, false}));
    Simulate(2);
    EXPECT_FALSE(cover->activeSelf());
    // Slot 0 comes back with the end of the advert. Slots 1 and 3 were hidden by the game, so they
    // stay hidden.
    EXPECT_EQ(admob->_bannerShowing, (std::vector<bool>{true, false, false, false}));
}

TEST_F(AdsFlow, TheAdFreeFlagRefusesBannersAndInterstitialsButNotRewardedAdverts) {
    // Set before start-up, which must leave an existing 1 in place.
    PlayerPrefs::SetInt(PrefKeys::AdsRemoved, 1);
    BuildReady();
    ads->ShowBannerAd_Admob(0);
    ads->ShowInterstitialAd_Admob();
    EXPECT_EQ(admob->_bannerViews[0], nullptr);
    // The interstitial was loaded despite the flag and is still unused, so the request was refused
    // before it was shown.
    EXPECT_TRUE(admob->InterstitialReady(0));
    EXPECT_GE(log.Count("Ads Removed Through RemoveAds Function"), 2);

    ads->ShowRewardedAd_Admob(reward, failed);
    Simulate(2);
    EXPECT_EQ(rewards, 1);
    ads->ShowRewardedAd_All(reward, failed);  // the priority choice refuses it
    // This refusal is reported as a failure, while the reward count keeps the 1 from the direct
    // request.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsFlow, RewardedRequestsThatOpenNothingFailAndLeaveNoCover) {
    // Both rewarded formats get no fill, so neither can stand in for the other.
    Start(R"({"networks": {"AdMob": {"formats": {"rewarded": {"fillRate": 0}, "rewardedInterstitial": {"fillRate": 0}}}}})");
    Build();
    Simulate(8);
    ads->ShowRewardedAd_Admob(reward, failed);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(cover->activeSelf());
    // Both rewarded formats are asked for again.
    EXPECT_TRUE(admob->isLoadingRewardedAd[0]);
    EXPECT_TRUE(admob->isLoadingRewardedInterstitialAd[0]);

    // A slot that does not exist and a facade without its back-end fail the same way.
    admob->ShowRewardedAd(5, reward, failed);
    ads->_admobManager = {};
    ads->ShowRewardedAd_Admob(reward, failed);
    ads->ShowRewardedAd_Loading_Admob(reward, failed);
    // One from the empty slots, one from slot 5 and two from the facade without its back-end.
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsFlow, ACountdownRunsThreeTwoOneRestoresThePauseAndRefusesASecondOne) {
    // A 30 s load means nothing is ready after 8 s, so the request has to go through the
    // countdown.
    Start(R"({"networks": {"AdMob": {"formats": {"interstitial": {"loadLatency": 30}}}}})");
    Build();
    auto* display = GameObject::Create("Display")->AddComponent<Text>();
    ads->_LoadingAdStuff._CountdownDisplay = Ref<Text>(display);
    Simulate(8);
    Time::timeScale = 0;  // the pause panel is up
    ads->ShowInterstitialAd_Loading_Admob();
    EXPECT_TRUE(ads->CountdownRunning());
    EXPECT_EQ(display->text, "3");
    ads->ShowRewardedAd_Loading_Admob(reward, failed);
    EXPECT_EQ(failures, 1);  // refused while the first one counts
    // The extra tenth puts this and the next two checks just past a change of number instead of on
    // it. The count moves on although the time scale is 0.
    Simulate(1.1f);
    EXPECT_EQ(display->text, "2");
    Simulate(1);
    EXPECT_EQ(display->text, "1");
    Simulate(1);
    EXPECT_FALSE(ads->CountdownRunning());
    EXPECT_EQ(display->text, "0");
    // Back to the 0 of the pause panel, not to 1; otherwise the countdown would unpause the game
    // behind it.
    EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(AdsFlow, ALoadedAdvertSkipsTheCount) {
    BuildReady();
    ads->ShowInterstitialAd_Loading_Admob();
    EXPECT_FALSE(ads->CountdownRunning());
    EXPECT_FALSE(admob->InterstitialReady(0));  // it is on screen
    // No countdown ran, so the time scale was left alone.
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(AdsFlow, RevenueReachesTheThreeAnalyticsServices) {
    Start(R"({"networks": {"AdMob": {"formats": {"interstitial": {"revenue": 0.25}}}}})");
    Build();
    Simulate(8);
    ads->ShowInterstitialAd_Admob();
    // Covers the whole 1 s show before the events are read.
    Simulate(2);

    const auto firebase = Analytics("EventLogger", "ad_impression");
    ASSERT_EQ(firebase.size(), 1u);
    EXPECT_EQ(firebase[0]["ad_platform"], "AdMob");
    EXPECT_EQ(firebase[0]["ad_format"], "Interstitial Ad");
    EXPECT_DOUBLE_EQ(firebase[0]["value"].get<double>(), 0.25);
    const auto solar = Analytics("Impression", "ad_impression");
    ASSERT_EQ(solar.size(), 1u);
    // This service gets the value per thousand impressions: 0.25 * 1000 = 250.
    EXPECT_DOUBLE_EQ(solar[0]["ecpm"].get<double>(), 250.0);
    EXPECT_EQ(Analytics("Funnel", "ad").size(), 1u);
}

TEST_F(AdsFlow, AnExpiredAppOpenAdvertIsReloadedNotShown) {
    Start();
    Build();
    // Set before the advert loads, so the short limit applies to the very first one.
    admob->TIMEOUT = std::chrono::seconds(10);
    Simulate(8);
    ASSERT_NE(admob->_appOpenAd, nullptr);
    // Kept for comparison, to tell the reloaded advert from the expired one.
    auto first = admob->_appOpenAd;
    // The advert was loaded during the 8 s before, so after 11 s more it is older than the 10 s
    // limit.
    Simulate(11);
    admob->ShowAppOpenAdIfAvailable();
    EXPECT_FALSE(admob->isShowingAppopen);
    EXPECT_TRUE(first->CanShowAd() == false || admob->_appOpenAd != first);
    // Time for the replacement that the refused request asked for to load.
    Simulate(1);
    ASSERT_NE(admob->_appOpenAd, nullptr);
    EXPECT_NE(admob->_appOpenAd, first);
    admob->ShowAppOpenConditional();  // the remote path shows what it holds
    EXPECT_TRUE(admob->isShowingAppopen);
}

TEST_F(AdsFlow, ABannerThatFailedToLoadTriesAgainWhileItShouldBeShown) {
    Start(R"({"networks": {"AdMob": {"formats": {"banner": {"fillRate": 0}}}}})");
    Build();
    admob->bannerRetrySeconds = 2;
    Simulate(8);
    ads->ShowBannerAd_Admob(0);
    // Room for the first try and at least one retry after the 2 s wait.
    Simulate(5);
    EXPECT_GE(log.Count("AdMob banner 0 failed to load"), 2);
    ads->HideBannerAd_Admob(0);
    const int failuresSoFar = log.Count("AdMob banner 0 failed to load");
    Simulate(5);
    // One more failure is allowed for a load that was under way when the banner was hidden;
    // further ones would mean that it keeps retrying unseen.
    EXPECT_LE(log.Count("AdMob banner 0 failed to load"), failuresSoFar + 1);
}

TEST_F(AdsFlow, RemoteAdUnitIdsAreTrimmedAndABlankOneKeepsTheWorkingId) {
    std::ofstream(dir / "remote-config.json")
        << R"({"Admob_Interstitial_0_ANDROID": "  remote-inter \n", "Admob_Rewarded_0_ANDROID": "   "})";
    Start();
    auto* handler = GameObject::Create("Handler")->AddComponent<FirebaseRemoteConfigHandler>();
    Build();
    // Build has activated the object, but these settings still arrive before the first Step runs
    // start-up.
    admob->_TestMode = false;
    admob->_UseRemoteConfig = true;
    admob->_InterstitialAdUnit = {{"shipped-inter", ""}};
    admob->_RewardedAdUnit = {{" shipped-rewarded ", ""}};
    Step();  // start-up: the shipped ids, trimmed, and offered to the handler
    EXPECT_EQ(admob->RewardedAdId[0], "shipped-rewarded");
    EXPECT_EQ(std::get<std::string>(handler->dict["Admob_Rewarded_0_ANDROID"]), "shipped-rewarded");

    // Fetched values take effect on activation, so the two are chained; RemoteConfigUpdate below
    // then reads the new ids.
    RemoteConfigService::Fetch(0, [](TaskOutcome) { RemoteConfigService::Activate(nullptr); });
    Simulate(2);
    admob->RemoteConfigUpdate();
    EXPECT_EQ(admob->InterstitialAdId[0], "remote-inter");
    // The remote id is blank once trimmed, so it does not replace the shipped one.
    EXPECT_EQ(admob->RewardedAdId[0], "shipped-rewarded");
}

namespace {
// The MAX back-end alone on the facade's object, with three ids for its full-screen slots.
class MaxFlow : public AdsFlow {
  protected:
    // Builds the facade with MAX in place of AdMob, inactive until its settings are in. The
    // `admob` pointer stays null in these tests. With `remote` set, the SDK waits for the config
    // handler's answer before it starts.
    void BuildMax(bool testMode, bool remote = false) {
        auto* go = GameObject::Create("Max");
        go->SetActive(false);
        GameObject::Create("Analytics")->AddComponent<GameAnalyticsInitializer>();
        ads = go->AddComponent<AdsController>();
        max = go->AddComponent<MaxMediation>();
        ads->DebugMode = true;
        ads->TestMode = testMode;
        ads->_maxMediation = Ref<MaxMediation>(max);
        max->_TestMode = testMode;
        max->_UseRemoteConfig = remote;
        max->_BannerAdUnit = {{"max-left", "", _bannerPosition::TopLeft, BannerSize::Banner},
                              {"max-right", "", _bannerPosition::TopRight, BannerSize::Banner}};
        // One slot with three ids, which failed loads go through in turn.
        max->_InterstitialAdUnit = {{"inter-a", "inter-b", "inter-c", "", "", ""}};
        max->_RewardedAdUnit = {{"rewarded-a", "rewarded-b", "rewarded-c", "", "", ""}};
        go->SetActive(true);
    }
    // The argument is the text of a JSON object set into the services document. Start's quick
    // values cover AdMob alone, so a test names the MAX formats it relies on.
    void StartMax(const std::string& maxFormats) {
        Start(R"({"networks": {"MAX": {"initSeconds": 0.1, "formats": )" + maxFormats + "}}}");
    }
    MaxMediation* max = nullptr;
};
}  // namespace

TEST_F(MaxFlow, FailedLoadsWaitOneTwoFourSecondsAndCycleThroughTheIds) {
    StartMax(R"({"interstitial": {"fillRate": 0, "loadLatency": 0.05}})");
    BuildMax(false);
    // The SDK starts after 0.1 s and inter-a fails 0.05 s later. That failure comes before the
    // listener is added, so the recorded list begins with inter-b.
    Simulate(0.5f);
    ASSERT_TRUE(max->sdkReady());
    // Times of each failure, by id, from here on.
    std::vector<std::pair<std::string, float>> failures;
    float clock = 0;
    MaxSdk::Events().Interstitial.OnAdLoadFailed.AddListener(
        [&](const std::string& unit, const MaxErrorInfo&) { failures.push_back({unit, clock}); });
    for (int i = 0; i < 60 * 9; ++i) {
        Step();
        // Counts the same 60 steps a second as the loop bound, which makes 9 s in all.
        clock += 1.0f / 60.0f;
    }
    ASSERT_GE(failures.size(), 4u);
    EXPECT_EQ(failures[0].first, "inter-b");
    EXPECT_EQ(failures[1].first, "inter-c");
    EXPECT_EQ(failures[2].first, "inter-a");
    // The gap is the 2 s wait plus the 0.05 s the next load takes to fail; after inter-c the wait
    // is 4 s, giving 4.05.
    EXPECT_NEAR(failures[1].second - failures[0].second, 2.05f, 0.1f);
    EXPECT_NEAR(failures[2].second - failures[1].second, 4.05f, 0.1f);
    // The waits run 1, 2, 4 and then start again at 1. The two entries follow the two failures of
    // inter-a, the first of them before the listener was there. An 8 s wait instead would put the
    // fourth failure past the end of the loop.
    EXPECT_EQ(log.Count("the next id in 1 s"), 2);
}

TEST_F(MaxFlow, ARewardedAdvertClosedEarlyFailsOnceAndNeverPays) {
    // With an early-close chance of 1 the viewer leaves before the 2 s are over; the 4 s below
    // outlast the advert either way.
    StartMax(R"({"rewarded": {"fillRate": 1, "loadLatency": 0.2, "showSeconds": 2, "earlyCloseChance": 1}})");
    BuildMax(true);
    Simulate(2);
    ASSERT_TRUE(max->RewardedReady(0));
    ads->ShowRewardedAd_Max(reward, failed);
    Simulate(4);
    // Exactly one: closing without a reward must be reported, but not by more than one event.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(MaxFlow, WithRemoteIdsNothingLoadsBeforeTheHandlerHasAnswered) {
    StartMax(R"({"interstitial": {"fillRate": 1, "loadLatency": 0.1}})");
    std::ofstream(dir / "remote-config.json") << R"({"Max_Interstitial_0_ANDROID_1": " remote-inter "})";
    auto* handler = GameObject::Create("Handler")->AddComponent<FirebaseRemoteConfigHandler>();
    BuildMax(false, true);
    Simulate(2);
    // Two seconds are far more than the 0.1 s start takes, so it is the missing answer that holds
    // the SDK back.
    EXPECT_FALSE(max->sdkReady());
    EXPECT_TRUE(MaxMediation::DictUpdated);
    // The shipped ids are put into the handler's table before any fetch, as the values to fall
    // back on.
    EXPECT_EQ(std::get<std::string>(handler->dict["Max_Interstitial_0_ANDROID_2"]), "inter-b");

    RemoteConfigService::Fetch(0, [](TaskOutcome) {
        // The event is raised from the activation callback, so listeners read the new ids and not
        // the old ones.
        RemoteConfigService::Activate([](bool) { FirebaseRemoteConfigHandler::RemoteConfigUpdated.Raise(); });
    });
    Simulate(2);
    EXPECT_TRUE(max->sdkReady());
    // The remote id has been trimmed of the spaces it carries in the file.
    EXPECT_EQ(max->InterstitialAdUnitId[0], "remote-inter");
    EXPECT_TRUE(max->InterstitialReady(0));
}

TEST_F(MaxFlow, RevenueIsReportedOnceAtItsValueEvenAfterARepeatedStart) {
    StartMax(R"({"interstitial": {"fillRate": 1, "loadLatency": 0.1, "showSeconds": 1, "revenue": 0.0025}})");
    // Waiting for the remote answer keeps the SDK from starting on its own, so the notifications
    // below are what starts it.
    BuildMax(false, true);
    // Both notifications, twice: the SDK still starts and subscribes once.
    FirebaseRemoteConfigHandler::RemoteConfigureFailed.Raise();
    FirebaseRemoteConfigHandler::RemoteConfigUpdated.Raise();
    FirebaseRemoteConfigHandler::RemoteConfigureFailed.Raise();
    Simulate(2);
    ads->ShowInterstitialAd_Max();
    Simulate(2);

    const auto firebase = Analytics("EventLogger", "ad_impression");
    // A second subscription to the revenue event would double this count, and the two below.
    ASSERT_EQ(firebase.size(), 1u);
    EXPECT_EQ(firebase[0]["ad_platform"], "AppLovin");
    EXPECT_DOUBLE_EQ(firebase[0]["value"].get<double>(), 0.0025);
    const auto solar = Analytics("Impression", "ad_impression");
    ASSERT_EQ(solar.size(), 1u);
    // Again per thousand impressions: 0.0025 * 1000 = 2.5.
    EXPECT_DOUBLE_EQ(solar[0]["ecpm"].get<double>(), 2.5);
    EXPECT_EQ(Analytics("Funnel", "impression").size(), 1u);
}

TEST_F(MaxFlow, AFailedSdkStartLoadsNothing) {
    Start(R"({"networks": {"MAX": {"initSeconds": 0.1, "initSucceeds": false}}})");
    BuildMax(true);
    Simulate(3);
    EXPECT_FALSE(max->sdkReady());
    EXPECT_FALSE(log.Contains("MAX SDK Initialized"));
    EXPECT_TRUE(log.Contains("MAX SDK failed to initialize"));
    // No load was tried at all, since a tried one would have logged its failure.
    EXPECT_FALSE(log.Contains("failed to load"));
    ads->ShowRewardedAd_Max(reward, failed);
    // The request fails straight away instead of waiting for an SDK that will not come up.
    EXPECT_EQ(failures, 1);
}

TEST_F(MaxFlow, TestBannersGetAnIdPerSlotAndShowOnceLoaded) {
    StartMax(R"({"banner": {"fillRate": 1, "loadLatency": 0.2}})");
    BuildMax(true);
    Simulate(1);
    // Load events are told apart by unit id, so two slots with one id could not be distinguished.
    EXPECT_NE(max->_BannerAdId[0], max->_BannerAdId[1]);
    ads->ShowBannerAd_Max(0);  // not loaded yet: loads, then shows
    Simulate(1);
    EXPECT_EQ(max->_bannerShowing, (std::vector<bool>{true, false}));
    // Slot 1 was not asked for, so a single banner is on screen.
    EXPECT_EQ(AdOverlay::Current().banners.size(), 1u);
}
