/*
 * Checks which advert request a remote placement value leads to, for calls made by the game and
 * for the automatic interstitial timer. Values writes the placement table into the config runtime,
 * Simulate moves time past cool-downs and intervals, and outcomes are read from log lines,
 * callback counts and the countdown panel. AutoAdverts builds on the RemoteCaller fixture, so both
 * share one runtime table and one caller. Time scale and the service hub are global, which is why
 * they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/AdsCallerViaRemote.h"
#include "ads/AdsController.h"
#include "ads/DisplayInterstitial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/ServiceHub.h"
#include "remote/FirebaseRemoteConfigRuntime.h"
#include "support/EngineFixture.h"

namespace {
// The remote caller over a placement table filled by hand, and a facade with no networks:
// what a request did is read from the caller's own log lines.
class RemoteCaller : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ServiceHub::Reset();
        Time::timeScale = 1;
        auto* table = GameObject::Create("Runtime");
        // Held inactive until fetchOnStart is off, so start-up cannot begin a fetch that would
        // compete with the hand-filled table.
        table->SetActive(false);
        runtime = table->AddComponent<FirebaseRemoteConfigRuntime>();
        runtime->fetchOnStart = false;
        table->SetActive(true);
        GameObject::Create("AdsController")->AddComponent<AdsController>();
        caller = GameObject::Create("Caller")->AddComponent<AdsCallerViaRemote>();
    }
    // The engine objects go first, then the globals. A test that ends paused would otherwise hand
    // a time scale of 0 to the next one.
    void TearDown() override {
        EngineFixture::TearDown();
        ServiceHub::Reset();
        Time::timeScale = 1;
    }
    // Replaces the whole table, so a placement left out of the call has no row. With `ready` false
    // the rows are there but the runtime reports that it has not been initialised.
    void Values(const std::map<AdPlacement, std::string>& values, bool ready = true) {
        runtime->adPlacements.clear();
        for (const auto& [placement, text] : values) runtime->adPlacements.push_back({placement, "2", text, text});
        runtime->isRemoteInitialized = ready;
    }

    FirebaseRemoteConfigRuntime* runtime = nullptr;
    AdsCallerViaRemote* caller = nullptr;
};
}  // namespace

TEST_F(RemoteCaller, InterstitialsKeepTheirCooldownEvenForAPlacementWithNoAdvert) {
    Values({{AdPlacement::compl_panel_ad, "2"}, {AdPlacement::fail_panel_ad, "0"}});
    Simulate(2);  // past the first 1.5 s cool-down, before the remote one replaces it
    caller->ShowInterstitialViaRemoteCheck("fail_panel_ad");
    EXPECT_TRUE(log.Contains("No Ad To Show for playcement fail_panel_ad"));
    // The request at 2 s showed nothing yet restarted the count, so at 3 s just 1 of the 1.5
    // seconds has passed.
    Simulate(1);
    caller->ShowInterstitialViaRemoteCheck("compl_panel_ad");
    EXPECT_TRUE(log.Contains("cool down timer not reaches"));
    EXPECT_FALSE(log.Contains("ress  + 2"));
    // At 4 s the count from the first request is over. The refused request at 3 s did not restart
    // it, or this one would be refused too.
    Simulate(1);
    log.Clear();
    caller->ShowInterstitialViaRemoteCheck("compl_panel_ad");
    EXPECT_TRUE(log.Contains("ress  + 2"));
    // The automatic form does not look at the cool-down.
    log.Clear();
    caller->ShowInterstitialViaRemoteCheckAutoAd("compl_panel_ad");
    EXPECT_TRUE(log.Contains("ress  + 2"));
}

TEST_F(RemoteCaller, CooldownComesFromTheRemoteValueFourSecondsAfterStart) {
    Values({{AdPlacement::cooldowntimer, "30"}});
    // Half a second beyond the four, so the check does not sit on the boundary.
    Simulate(4.5f);
    EXPECT_FLOAT_EQ(caller->cooldown, 30);
}

TEST_F(RemoteCaller, BeforeTheTableIsReadyRewardedFailsAndTheRestIsSilent) {
    Values({{AdPlacement::compl_panel_ad, "2"}, {AdPlacement::rewarded_on_gp_btns_enable_1, "2"},
            {AdPlacement::cooldowntimer, "5"}},
           false);
    // Lets the first cool-down run out, so it cannot be what holds the requests back.
    Simulate(2);
    int rewards = 0, failures = 0;
    caller->ShowRewardedAdViaRemoteCheck("rewarded_on_gp_btns_enable_1", [&] { ++rewards; }, [&] { ++failures; });
    caller->ShowInterstitialViaRemoteCheck("compl_panel_ad");
    EXPECT_FALSE(caller->ShowBannerViaRemote("compl_panel_ad", 0));
    caller->ShowMrecBannerViaRemote("compl_panel_ad");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(rewards, 0);
    // The row says 5, but a table that is not ready reads as 0.
    EXPECT_EQ(caller->GetInt("cooldowntimer"), 0);
    // No advert, no empty placement and no cool-down is logged: the request ended before it
    // reached those outcomes.
    EXPECT_FALSE(log.Contains("Show Ad Inter"));
    EXPECT_FALSE(log.Contains("No Ad To Show"));
    EXPECT_FALSE(log.Contains("cool down"));
}

TEST_F(RemoteCaller, RewardedOnAPlacementWithNoNetworkFailsAtOnce) {
    Values({{AdPlacement::rewarded_on_gp_btns_enable_1, "0"}});
    int failures = 0;
    caller->ShowRewardedAdViaRemoteCheck("rewarded_on_gp_btns_enable_1", nullptr, [&] { ++failures; });
    // No callback at all is fine too.
    caller->ShowRewardedAdViaRemoteCheck("rewarded_on_gp_btns_enable_1", nullptr, nullptr);
    // Still one: the second call had no callback to count and had to return without calling an
    // empty one.
    EXPECT_EQ(failures, 1);
}

TEST_F(RemoteCaller, WholeNumbersOutOfRangeOrNotNumbersReadAsZeroWithAWarning) {
    const struct {
        std::string text;
        int value;
        bool warns;
    } cases[] = {{"42", 42, false}, {"abc", 0, true}, {"1.5", 0, true}, {"4294967297", 0, true}, {"-3", -3, false}};
    for (const auto& c : cases) {
        Values({{AdPlacement::autoAdBreak_Time, c.text}});
        // Cleared for each case, so a warning from an earlier text cannot satisfy this one.
        log.Clear();
        EXPECT_EQ(caller->GetInt("autoAdBreak_Time"), c.value) << c.text;
        EXPECT_EQ(log.Contains("?? Key 'autoAdBreak_Time' missing or invalid, returning 0"), c.warns) << c.text;
    }
}

TEST_F(RemoteCaller, VehicleEntryTriesTheRewardedAdvertFirstThenTheInterstitial) {
    int failures = 0;
    Values({{AdPlacement::rewarded_on_vehicle_change, "2"}, {AdPlacement::inter_ad_on_vehicle_change, "2"}});
    Simulate(2);
    caller->ShowRewardedORInterstitialViaRemote("rewarded_on_vehicle_change", "inter_ad_on_vehicle_change", nullptr,
                                                [&] { ++failures; });
    // The rewarded one went to the facade, which has no network here and fails it.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(log.Contains("Show Ad Inter"));
    // With the rewarded placement at 0 the choice falls to the interstitial, whose value 2 appears
    // in the log.
    Values({{AdPlacement::rewarded_on_vehicle_change, "0"}, {AdPlacement::inter_ad_on_vehicle_change, "2"}});
    caller->ShowRewardedORInterstitialViaRemote("rewarded_on_vehicle_change", "inter_ad_on_vehicle_change", nullptr,
                                                [&] { ++failures; });
    EXPECT_TRUE(log.Contains("ress  + 2"));
    Values({{AdPlacement::rewarded_on_vehicle_change, "0"}, {AdPlacement::inter_ad_on_vehicle_change, "0"}});
    caller->ShowRewardedORInterstitialViaRemote("rewarded_on_vehicle_change", "inter_ad_on_vehicle_change", nullptr,
                                                [&] { ++failures; });
    EXPECT_TRUE(log.Contains("No Ad To Show For placement :  rewarded_on_vehicle_change"));
    // Unchanged since the first request: neither the interstitial path nor the pair of zeros
    // called the failure callback.
    EXPECT_EQ(failures, 1);
}

TEST_F(RemoteCaller, WithoutACallerGameplayRequestsAreSkipped) {
    Destroy(caller->gameObject());
    // Gives the engine a step to carry out the destruction before Instance is read.
    Step();
    EXPECT_FALSE(AdsCallerViaRemote::Instance);
    // The funnel step has no funnel either: nothing to crash on.
    AdsCallerViaRemote::LogFunnel(15, "GA_lvl_0");
}

namespace {
// Adds the automatic advert to the remote caller's fixture. The panel starts inactive, so an
// active one means that a countdown is running.
class AutoAdverts : public RemoteCaller {
  protected:
    DisplayInterstitial* Build(const std::string& enable, const std::string& interval) {
        // The table is filled before the component exists, since it takes its switch and interval
        // from there at start-up.
        Values({{AdPlacement::autoAd_Enable_1, enable}, {AdPlacement::autoAdBreak_Time, interval}});
        auto* go = GameObject::Create("Auto");
        panel = GameObject::Create("Panel");
        panel->SetActive(false);
        auto* d = go->AddComponent<DisplayInterstitial>();
        d->adCountDownPanel = Ref<GameObject>(panel);
        return d;
    }
    GameObject* panel = nullptr;
};
}  // namespace

TEST_F(AutoAdverts, ShowTheCountdownThenAnInterstitialEveryInterval) {
    Build("1", "5");
    // Half a second past the 5 s interval the count is showing; four seconds later it has ended
    // and the advert has been asked for.
    Simulate(5.5f);
    EXPECT_TRUE(panel->activeSelf());
    Simulate(4);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.Contains("ress  + 1"));  // the switch's own value names MAX
}

TEST_F(AutoAdverts, SwitchOtherThanOneIsOff) {
    auto* d = Build("2", "5");
    // Four intervals long, so a timer that ran at all would have asked for an advert.
    Simulate(20);
    EXPECT_FALSE(d->isAutoAdEnable);
    EXPECT_FALSE(log.Contains("Show Ad Inter"));
}

TEST_F(AutoAdverts, APausedGameGetsNone) {
    Build("1", "5");
    // One step lets the component start and read its values before the pause.
    Step();
    Time::timeScale = 0;
    Simulate(20);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(log.Contains("Show Ad Inter"));
    // Paused during the count: the advert is called off.
    Time::timeScale = 1;
    // One second more than the interval brings the count up, ready to be interrupted.
    Simulate(6);
    ASSERT_TRUE(panel->activeSelf());
    Time::timeScale = 0;
    Simulate(5);
    // The panel closes although the game is still paused, so the count does not hang until play
    // resumes.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(log.Contains("Show Ad Inter"));
}

TEST_F(AutoAdverts, TheIntervalWaitsWhileAnAdvertIsOnScreen) {
    auto* d = Build("1", "5");
    Step();
    AdsController::Instance->HideActiveBanners_All();  // what a full-screen advert's start does
    // Two whole intervals pass without a countdown.
    Simulate(10);
    EXPECT_FALSE(panel->activeSelf());
    AdsController::Instance->ShowActiveBanners_All();
    Simulate(2);
    Fields fields;
    d->DescribeFields(fields);
    // About 2 s and not 12: the time spent under the advert was not added.
    EXPECT_NEAR(fields["waited"].get<double>(), 2, 0.1);
}

TEST_F(AutoAdverts, AnIntervalAtOrBelowZeroKeepsThirtySeconds) {
    for (const char* interval : {"0", "-5", "abc"}) {
        auto* d = Build("1", interval);
        Step();
        EXPECT_FLOAT_EQ(d->getTimerValueFromRemote, 30) << interval;
        // Removed before the next round, so one timer at a time reads the table.
        Destroy(d->gameObject());
    }
}
