/*
 * Tests the prize wheel at two levels: the bare SpinWheel's sector table and timing limits, then a
 * WheelManager wired to buttons, texts and panels. The manager tests build the wheel after
 * SaveData is in place, because its firstTime flag decides which spin button is offered. They then
 * step the engine and compare preferences, labels and log with the state in which the wheel ended
 * up.
 */
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "menus/WheelManager.h"
#include "progress/GPDataBase.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"
#include "support/DataFolder.h"

namespace {
TEST(SpinWheelTable, FinalAnglesMapToTheirSectors) {
    SpinWheel wheel(8);
    // Each neighbouring pair is one sector, lower bound included and upper bound not, so 18
    // already pays reward 2. The first pair, 334 to 18, runs through 0, which is why 359.99 and 10
    // both pay reward 1.
    const float bounds[] = {334, 18, 64, 107, 154, 198, 244, 287, 334};
    for (int r = 0; r < 8; ++r) wheel.AddRewardRange(r + 1, bounds[r], bounds[r + 1]);
    const struct {
        float angle;
        int reward;
    } cases[] = {{0, 1}, {10, 1}, {17.99f, 1}, {18, 2}, {200, 6}, {333.9f, 8}, {334, 1}, {359.99f, 1}};
    for (const auto& c : cases) EXPECT_EQ(wheel.RewardAt(c.angle), c.reward) << c.angle;
    SpinWheel empty(8);
    // With no ranges added the answer is 0, which no sector uses since rewards start at 1.
    EXPECT_EQ(empty.RewardAt(90), 0);
}

TEST(SpinWheelTable, TimingSettersKeepTheirBounds) {
    SpinWheel wheel(8);
    wheel.setSlowingTime(2);  // not below 4 - 2
    EXPECT_EQ(wheel.timeToSlow, 1);
    wheel.setSlowingTime(1.5f);
    EXPECT_EQ(wheel.timeToSlow, 1.5f);
    // A maximum under the minimum of 2 is refused and the old 4 stays.
    wheel.setMaxTime(1);
    EXPECT_EQ(wheel.maxTime, 4);
    wheel.setMinTime(5);
    EXPECT_EQ(wheel.minTime, 2);
}

class WheelManagerTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        data = std::make_unique<DataFolder>();
        SaveData::Instance = std::make_unique<SaveData>();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        data.reset();
    }
    WheelManager* MakeWheel() {
        auto* wheel = GameObject::Create("Wheel")->AddComponent<WheelManager>();
        wheel->spinBtn = Ref<Button>(GameObject::Create("Free")->AddComponent<Button>());
        wheel->spinBtnWithRewarded = Ref<Button>(GameObject::Create("Advert")->AddComponent<Button>());
        wheel->win = Ref<GameObject>(Hidden("Win"));
        wheel->winT = Ref<Text>(GameObject::Create("WinText")->AddComponent<Text>());
        wheel->text = Ref<Text>(GameObject::Create("Balance")->AddComponent<Text>());
        wheel->adNotAvailablePanel = Ref<GameObject>(Hidden("NoAd"));
        Step();
        return wheel;
    }
    std::unique_ptr<DataFolder> data;
};

TEST_F(WheelManagerTest, TheFreeSpinPaysItsSectorOnceAndIsNotOfferedAgain) {
    auto* wheel = MakeWheel();
    EXPECT_TRUE(wheel->spinBtn->gameObject()->activeSelf());
    EXPECT_FALSE(wheel->spinBtnWithRewarded->gameObject()->activeSelf());
    EXPECT_EQ(wheel->text->text, "300");  // no stored balance reads as 300

    wheel->Spin();
    Steps(10);
    PlayerPrefs::SetInt(PrefKeys::Coins, 1000);  // coins won elsewhere while the wheel turns
    wheel->Spin();                               // ignored: one prize per run
    Simulate(8);  // up to 400 steps, one a frame
    ASSERT_FALSE(wheel->wheel.isRunning());
    float angle = std::fmod(wheel->transform()->localEulerAngles().z, 360.0f);
    // std::fmod keeps the sign of its input, so -30 must become 330 before the lookup, where it
    // pays reward 8.
    if (angle < 0) angle += 360;
    const int reward = wheel->wheel.RewardAt(angle);
    ASSERT_GE(reward, 1);
    EXPECT_EQ(log.Count("Reward No. "), 1);
    // The prize is added to the balance stored when the wheel stops: reward 3 gives 1300, whereas
    // a balance remembered from the start would give 600.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 1000 + 100 * reward);
    EXPECT_EQ(wheel->winT->text, std::to_string(100 * reward));
    EXPECT_TRUE(wheel->win->activeSelf());
    EXPECT_EQ(wheel->text->text, std::to_string(1000 + 100 * reward));

    // The free spin is gone, for this run and the next.
    EXPECT_FALSE(wheel->spinBtn->gameObject()->activeSelf());
    EXPECT_TRUE(wheel->spinBtnWithRewarded->gameObject()->activeSelf());
    // A fresh SaveData drops what is in memory, so the firstTime value checked below must come
    // from what the spin saved.
    SaveData::Instance = std::make_unique<SaveData>();
    GPDataBase::LoadProgress();
    EXPECT_FALSE(SaveData::Instance->firstTime);
    EXPECT_FALSE(log.Contains("Resetting your progress"));
}

TEST_F(WheelManagerTest, WithoutAnAdvertTheAdvertSpinShowsTheNotice) {
    SaveData::Instance->firstTime = false;
    auto* wheel = MakeWheel();
    EXPECT_TRUE(wheel->spinBtnWithRewarded->gameObject()->activeSelf());
    wheel->SpinAfterVideo();
    EXPECT_TRUE(wheel->adNotAvailablePanel->activeSelf());
    EXPECT_FALSE(wheel->wheel.isRunning());
}
}  // namespace
