/*
 * Tests small startup and session helpers: memory tiers, the lost-connection panel, play time
 * milestones and safe area anchors. Device memory, remote settings and screen size are replaced
 * through static overrides, so results do not depend on the machine. Each test sets its overrides,
 * creates the component in an empty scene, steps the engine and reads the result.
 */
#include <gtest/gtest.h>

#include "boot/NoInternetCondition.h"
#include "boot/PlaytimeTracker.h"
#include "boot/RamBasedConfigurator.h"
#include "boot/SafeAreaAdjuster.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServiceHub.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "progress/SaveData.h"
#include "support/EngineFixture.h"

namespace {
class Guards : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmptyScene();
    }
    void TearDown() override {
        // These overrides are static and outlive the scene, so they are put back before the next
        // test.
        Device::SetSystemMemoryOverrideMB(0);
        ServiceHub::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(Guards, MemoryTiersRoundHalvesToEven) {
    // Megabytes are divided by 1024, then rounded with exact halves going to the even number. 2560
    // is 2.5 and gives 2, 4608 is 4.5 and gives 4, 5632 is 5.5 and gives 6. Rounding halves up
    // would give 3 and 5 for the first two. 3583 lies just under 3.5 and gives 3.
    struct Case {
        int megabytes, gigabytes;
        RamTier tier;
        const char* line;
    } cases[] = {
        {3583, 3, RamTier::Low, "[RAM CONFIG] 3 GB → Low"},   {3584, 4, RamTier::Mid, "[RAM CONFIG] 4 GB → Mid"},
        {2560, 2, RamTier::Low, "[RAM CONFIG] 2 GB → Low"},   {4608, 4, RamTier::Mid, "[RAM CONFIG] 4 GB → Mid"},
        {5632, 6, RamTier::High, "[RAM CONFIG] 6 GB → High"},
    };
    for (const Case& c : cases) {
        Device::SetSystemMemoryOverrideMB(c.megabytes);
        log.Clear();
        auto* go = GameObject::Create("Tiers");
        auto* heavy = GameObject::Create("Heavy");
        auto* extension = go->AddComponent<RamExtension>();
        int mid = 0;
        extension->onMidRam.AddListener([&] { ++mid; });
        // Filled before it wakes, as a scene builder does.
        go->SetActive(false);
        auto* tiers = go->AddComponent<RamBasedConfigurator>();
        tiers->midRamDisable.push_back(Ref<GameObject>(heavy));
        go->SetActive(true);
        Step();
        EXPECT_EQ(tiers->deviceRamGB(), c.gigabytes) << c.megabytes;
        EXPECT_EQ(tiers->currentTier, c.tier) << c.megabytes;
        EXPECT_TRUE(log.Contains(c.line)) << c.megabytes;
        // The object is listed for the middle tier only, so the low and high tiers must leave it
        // active.
        EXPECT_EQ(heavy->activeSelf(), c.tier != RamTier::Mid) << c.megabytes;
        EXPECT_EQ(mid, c.tier == RamTier::Mid ? 1 : 0) << c.megabytes;
        // The save data may not exist in this scene, so the stored value is compared only when it
        // does.
        if (SaveData::Instance) {
            EXPECT_EQ(SaveData::Instance->Ram, c.gigabytes);
        }
        Destroy(go);
        Destroy(heavy);
        // Lets the destruction finish, so the next case does not meet this configurator or its
        // listeners.
        Step();
    }
}

TEST_F(Guards, ExtensionWithoutConfiguratorOnlyWarns) {
    // Clears the static instance that an earlier test may have left, so the extension finds no
    // configurator.
    RamBasedConfigurator::Instance = {};
    GameObject::Create("Alone")->AddComponent<RamExtension>();
    Step();
    EXPECT_TRUE(log.Contains("no memory tier configurator"));
}

TEST_F(Guards, NoInternetPanelOnlyWhenSwitchedOnAndTheLossLoggedOnce) {
    auto* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    auto* guard = GameObject::Create("Guard")->AddComponent<NoInternetCondition>();
    // With the automatic check off, the results passed in by hand are the only ones the guard
    // sees.
    guard->autoCheckAtStart = false;
    guard->noInternetPanel = Ref<GameObject>(panel);
    Step();

    guard->OnProbeResult(false);  // the remote switch is not on: nothing changes
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(guard->hasInternet());

    RemoteConfigService::SetDefaults({{"NoInternetCheck_Enable_1", 1.0}});
    guard->OnProbeResult(false);
    guard->OnProbeResult(false);
    EXPECT_TRUE(panel->activeSelf());
    // Two failed probes in a row make one loss: the message belongs to the change of state, not to
    // each probe.
    EXPECT_EQ(log.Count("Internet Connection Lost."), 1);
    guard->OnProbeResult(true);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(log.Count("Internet Restored!"), 1);
}

TEST_F(Guards, PlayTimeStopsWhilePausedAndReportsOnce) {
    auto* tracker = GameObject::Create("Tracker")->AddComponent<PlaytimeTracker>();
    Time::timeScale = 0;
    Simulate(5);
    EXPECT_FLOAT_EQ(tracker->playTime, 0);
    Time::timeScale = 1;
    // Just under the three minute mark of 180 seconds, so a single frame crosses it while six
    // minutes stays far off.
    tracker->playTime = 179.99f;
    Step();
    EXPECT_TRUE(tracker->sent3Min);
    EXPECT_FALSE(tracker->sent6Min);
}

TEST_F(Guards, SafeAreaBecomesTheAnchorsAtStart) {
    Screen::SetSize(1000, 500);
    Screen::SetSafeArea(Rect(100, 50, 800, 400));
    auto* go = GameObject::Create("Fit");
    auto* rect = go->AddComponent<RectTransform>();
    go->AddComponent<SafeAreaAdjuster>();
    Step();
    // Anchors are fractions of the screen: 100 / 1000 and 50 / 500 give 0.1 for the lower corner,
    // 900 / 1000 and 450 / 500 give 0.9 for the upper one.
    EXPECT_EQ(rect->anchorMin, Vector2(0.1f, 0.1f));
    EXPECT_EQ(rect->anchorMax, Vector2(0.9f, 0.9f));
    Screen::ClearSafeArea();
}
}  // namespace
