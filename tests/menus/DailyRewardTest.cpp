/*
 * Checks two daily rewards against a frozen clock: a seven-day calendar with a button per day, and
 * a gift panel that opens by itself. At moves the wall clock by hours from a fixed start, while
 * Step and Simulate move engine time, so a test often needs both: one to make a reward due, the
 * other to let the screen notice. Claims are judged by the coins, day index and claim time in
 * PlayerPrefs, and by the log.
 */
#include <gtest/gtest.h>

#include "menus/DailyRewardManager.h"
#include "menus/DailyRewardSystem.h"
#include "menus/MenuTestSupport.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"

namespace {
// A fixed moment keeps the hour offsets below independent of the day on which the tests run.
const DateTime kStart = DateTime::FromCalendar(2027, 3, 1, 12, 0, 0);

class DailyRewardTest : public MenuFixture {
protected:
    void TearDown() override {
        // The frozen time is shared by the process and would otherwise carry over into later
        // tests.
        GameClock::Reset();
        MenuFixture::TearDown();
    }
    // The clock this many hours after the start.
    static void At(double hours) { GameClock::Freeze(kStart.AddHours(hours)); }

    // Each button gets seven children because the claimed mark is looked up as child 6. It starts
    // hidden, so finding it active after a claim proves that the claim showed it.
    DailyRewardManager* MakeCalendar() {
        auto* go = GameObject::Create("Calendar");
        auto* calendar = go->AddComponent<DailyRewardManager>();
        for (int day = 0; day < 7; ++day) {
            auto* b = GameObject::Create("Day" + std::to_string(day), go->transform());
            for (int c = 0; c < 7; ++c) GameObject::Create("Child" + std::to_string(c), b->transform());
            b->transform()->GetChild(6)->gameObject()->SetActive(false);
            calendar->rewardButtons.push_back(Ref<Button>(b->AddComponent<Button>()));
        }
        calendar->timerText = Ref<Text>(GameObject::Create("Timer")->AddComponent<Text>());
        Step();
        return calendar;
    }
    static std::vector<bool> Interactable(const DailyRewardManager& c) {
        std::vector<bool> out;
        for (auto& b : c.rewardButtons) out.push_back(b->interactable);
        return out;
    }
    // Refreshes the text at once, so a caller can move the clock and read the countdown without
    // simulating a second.
    static std::string Timer(DailyRewardManager& c) {
        c.UpdateTimer();
        return c.timerText->text;
    }
};

TEST_F(DailyRewardTest, FirstLaunchPaysDayZeroAndStartsTheCountdown) {
    At(0);
    auto* calendar = MakeCalendar();
    EXPECT_EQ(Interactable(*calendar), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(Timer(*calendar), "REWARD AVAILABLE!");
    // Goes through the button rather than ClaimReward, so the click wiring is tested too.
    calendar->rewardButtons[0]->onClick.Invoke();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 50);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RewardDayIndex), 1);
    EXPECT_TRUE(log.Contains("Claimed 50 coins! Total coins: 50"));
    EXPECT_FALSE(PlayerPrefs::IsDirty());  // flushed
    EXPECT_EQ(Timer(*calendar), "NEXT REWARD IN: 24:00:00");
    // One second expressed in hours, which takes the countdown from 24:00:00 to 23:59:59.
    At(1 / 3600.0);
    EXPECT_EQ(Timer(*calendar), "NEXT REWARD IN: 23:59:59");
    EXPECT_TRUE(calendar->rewardButtons[0]->transform()->GetChild(6)->gameObject()->activeSelf());
    EXPECT_EQ(Interactable(*calendar), std::vector<bool>(7, false));

    // One minute before the 24 hours are up, so the claim for day 1 must still be refused and
    // leave the 50 coins alone.
    At(23 + 59 / 60.0);
    EXPECT_EQ(Timer(*calendar), "NEXT REWARD IN: 00:01:00");
    calendar->ClaimReward(1);
    EXPECT_TRUE(log.Contains("Not eligible to claim this reward yet."));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 50);
    At(24);
    Simulate(1.1f);  // the countdown refreshes every second
    // Reads the field directly instead of calling Timer, so the calendar's own periodic refresh
    // must have changed it.
    EXPECT_EQ(calendar->timerText->text, "REWARD AVAILABLE!");
    EXPECT_EQ(Interactable(*calendar), (std::vector<bool>{false, true, false, false, false, false, false}));
}

TEST_F(DailyRewardTest, TheWeekComesRoundToDayZeroAndRefusesOtherDays) {
    At(0);
    auto* calendar = MakeCalendar();
    // Written after the calendar has started, so the claim has to read the balance when it pays
    // rather than remember it from startup.
    PlayerPrefs::SetInt(PrefKeys::Coins, 1000);  // coins earned elsewhere are kept
    int expected = 1000;
    for (int day = 0; day < 7; ++day) {
        // Successive claims lie 24 hours apart, so each day is just due: day 0 at 0.01 h, day 1 at
        // 24.01 h, and so on.
        At(24.0 * day + 0.01);
        // On day 3 the claim for day 4 comes first. Had it paid, the total would be off by 250 and
        // the right claim after it would be refused.
        calendar->ClaimReward(day == 3 ? 4 : day);  // the wrong day pays nothing
        if (day == 3) calendar->ClaimReward(3);
        expected += calendar->rewardCoins[static_cast<size_t>(day)];
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), expected) << day;
    }
    EXPECT_EQ(expected, 1000 + 50 + 100 + 150 + 200 + 250 + 300 + 500);
    EXPECT_EQ(calendar->GetCurrentRewardDay(), 0);
    At(24.0 * 7 + 0.01);
    calendar->UpdateRewardButtons();
    EXPECT_EQ(Interactable(*calendar), (std::vector<bool>{true, false, false, false, false, false, false}));
}

// The claim is stored at hour 0 and the clock then reads -72, so the time since the claim is
// negative. Counting from the stored time would mean a wait of 96 hours. The wait restarts from
// the new present instead, and ends at hour -48.
TEST_F(DailyRewardTest, AClockMovedBackCountsTheDayFromNow) {
    At(0);
    auto* calendar = MakeCalendar();
    calendar->ClaimReward(0);
    At(-72);  // three days back
    EXPECT_EQ(Timer(*calendar), "NEXT REWARD IN: 24:00:00");
    EXPECT_TRUE(log.Contains("clock moved back"));
    At(-72 + 24);
    EXPECT_TRUE(calendar->IsRewardAvailable());
}

TEST_F(DailyRewardTest, AStoredDayOutsideTheCalendarStartsItAgain) {
    At(0);
    PlayerPrefs::SetInt(PrefKeys::RewardDayIndex, 42);
    auto* calendar = MakeCalendar();
    EXPECT_TRUE(log.Contains("stored day 42 is outside the calendar"));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RewardDayIndex), 0);
    EXPECT_EQ(Interactable(*calendar), (std::vector<bool>{true, false, false, false, false, false, false}));
}

// Only the time is discarded. The stored day index 2 is kept, so the third button opens at once
// and pays that day's 150 coins.
TEST_F(DailyRewardTest, AnUnreadableClaimTimeCountsAsNeverClaimed) {
    At(0);
    PlayerPrefs::SetString(PrefKeys::LastClaimTime, "last tuesday");
    PlayerPrefs::SetInt(PrefKeys::RewardDayIndex, 2);
    auto* calendar = MakeCalendar();
    EXPECT_TRUE(log.Contains("unreadable LastClaimTime"));
    EXPECT_EQ(Interactable(*calendar), (std::vector<bool>{false, false, true, false, false, false, false}));
    calendar->ClaimReward(2);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 150);
}

class DailyGiftTest : public DailyRewardTest {
protected:
    // The object stays inactive until its lists and references are filled, so its startup code
    // finds them complete. Eight entries are needed because day numbers start at 0 on a first run
    // and later go from 1 to 7.
    DailyRewardSystem* MakeGift() {
        auto* go = GameObject::Create("Gift");
        go->SetActive(false);
        auto* gift = go->AddComponent<DailyRewardSystem>();
        for (int day = 0; day < 8; ++day) {
            RewardDetail entry;
            entry.rewardHighlighter = Ref<GameObject>(Hidden("Highlight"));
            entry.claimedImage = Ref<GameObject>(Hidden("Claimed"));
            // The listener holds a Ref and tests it before use, so it does nothing once the gift
            // is gone. Entry 0 pays 10 coins, entry 1 pays 20, and so on.
            Ref<DailyRewardSystem> g(gift);
            entry.onClaimThisReward.AddListener([g, day] {
                if (g) g->AddCoins(10 * (day + 1));
            });
            gift->rewardDetails.push_back(std::move(entry));
        }
        gift->claimButton = Ref<GameObject>(Hidden("Claim"));
        gift->comeBackTomorrowObject = Ref<GameObject>(Hidden("ComeBack"));
        gift->timerText = Ref<Text>(GameObject::Create("Timer")->AddComponent<Text>());
        gift->dailyRewardPanel = Ref<GameObject>(Hidden("GiftPanel"));
        go->SetActive(true);
        Step();
        return gift;
    }
};

TEST_F(DailyGiftTest, DueGiftOpensItselfPaysCoinsAndWaitsADay) {
    At(0);
    auto* gift = MakeGift();
    EXPECT_TRUE(gift->claimButton->activeSelf());
    EXPECT_FALSE(gift->dailyRewardPanel->activeSelf());
    // Nothing is clicked here: the panel must open by itself within 2.1 s of simulated time.
    Simulate(2.1f);
    EXPECT_TRUE(gift->dailyRewardPanel->activeSelf());

    gift->ClaimReward();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 10);  // into the spendable balance
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_TRUE(log.Contains("Reward for day 0 given!"));
    EXPECT_FALSE(gift->claimButton->activeSelf());
    EXPECT_TRUE(gift->comeBackTomorrowObject->activeSelf());
    gift->ClaimReward();  // not due: refused
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 10);
    Step();
    EXPECT_EQ(gift->timerText->text, "Next Reward Available After 24:00:00");
    At(24.01);
    Step();
    EXPECT_EQ(gift->timerText->text, "Reward available!");
    EXPECT_TRUE(gift->claimButton->activeSelf());
}

TEST_F(DailyGiftTest, DayNumbersRunToSevenThenStartAgainAtOne) {
    auto* gift = MakeGift();
    std::vector<int> days;
    for (int i = 0; i < 10; ++i) {
        // Steps of 25 hours keep each claim past the 24-hour wait.
        At(25.0 * i);
        gift->ClaimReward();
        days.push_back(gift->rewardDay);
    }
    // Ten claims: the first moves day 0 to 1, the seventh reaches 7, and the eighth goes back to 1
    // rather than 0.
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2, 3}));
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewardSystem::RewardDayKey), 3);
}

TEST_F(DailyGiftTest, BadOrFutureStoredDatesFallBackSafely) {
    At(0);
    PlayerPrefs::SetString(DailyRewardSystem::LastClaimDateKey, "not a number");
    auto* gift = MakeGift();
    EXPECT_TRUE(log.Contains("unreadable LastClaimDate"));
    EXPECT_TRUE(gift->CanClaimReward());

    // A claim date 100 hours ahead, written in the binary local-time form. It must count as a
    // claim made now, so the gift is due after 24 hours rather than 124.
    PlayerPrefs::SetString(DailyRewardSystem::LastClaimDateKey,
                           std::to_string(kStart.AddHours(100).ToLocalTime().ToBinary()));
    gift->LoadRewardData();
    EXPECT_TRUE(log.Contains("clock moved back"));
    EXPECT_FALSE(gift->CanClaimReward());
    At(24.01);
    EXPECT_TRUE(gift->CanClaimReward());
}
}  // namespace
