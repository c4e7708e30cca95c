/*
 * Checks the level countdown with its saved completion time, and the animated score counter. Timer
 * tests choose a level through PlayerPrefs, let simulated time pass, then ask for the completion
 * time and read it back from PlayerPrefs. The score test interrupts a running count with a second
 * one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/ScoreCounter.h"
#include "gameplay/TimerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "menus/MenuTestSupport.h"

class TimerAndScoreTest : public MenuFixture {
protected:
    // The level is stored and the times and text are filled in before the Step, so the timer has
    // them on its first frame.
    TimerManager* MakeTimer(int level, std::vector<float> times) {
        PlayerPrefs::SetInt(PrefKeys::SelectedLevel, level);
        auto* go = GameObject::Create("Timer");
        auto* timer = go->AddComponent<TimerManager>();
        timer->times = std::move(times);
        timer->timerText = Ref<Text>(go->AddComponent<Text>());
        Step();
        return timer;
    }
};

TEST_F(TimerAndScoreTest, ClockShowsWholeMinutesAndSecondsNeverBelowZero) {
    const struct {
        // Fractions are cut, not rounded: 75.9 is 75 whole seconds, or 01:15, and 59.99 stays at
        // 00:59. Negative time shows as zero.
        float seconds;
        const char* shown;
    } cases[] = {{75.9f, "01:15"}, {-3, "00:00"}, {0, "00:00"}, {59.99f, "00:59"}, {600, "10:00"}};
    for (const auto& c : cases) EXPECT_EQ(TimerManager::Clock(c.seconds), c.shown) << c.seconds;
}

TEST_F(TimerAndScoreTest, ATimeOutMovesTheCountdownOnButTheRecordStaysWithTheLevelPlayed) {
    // Level 2 picks the third entry, 1 second. After 1.2 seconds it has run out and the countdown
    // is on index 3 with nearly all of its 50 seconds left; the log counts timers from 1.
    auto* timer = MakeTimer(2, {100, 100, 1, 50});
    Simulate(1.2f);
    EXPECT_TRUE(log.Contains("Timer 3 ended!"));
    EXPECT_EQ(timer->currentIndex(), 3);
    EXPECT_TRUE(timer->timerRunning);
    EXPECT_GT(timer->currentTime(), 49);

    timer->CheckLevelCompleteTime();
    EXPECT_TRUE(PlayerPrefs::HasKey(PrefKeys::LevelCompletionTime(2)));
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::LevelCompletionTime(3)));
    EXPECT_FALSE(timer->timerRunning);
}

TEST_F(TimerAndScoreTest, CompletionTimeIsRecordedOnceAndPausedTimeDoesNotCount) {
    auto* timer = MakeTimer(0, {90});
    Simulate(2);
    Time::timeScale = 0;
    Simulate(5);
    Time::timeScale = 1;
    Simulate(1);
    timer->CheckLevelCompleteTime();
    const float recorded = PlayerPrefs::GetFloat(PrefKeys::LevelCompletionTime(0));
    // 2 seconds, then 5 paused ones that add nothing, then 1 more. The tolerance leaves room for
    // frame steps.
    EXPECT_NEAR(recorded, 3, 0.1f);
    Simulate(2);
    timer->CheckLevelCompleteTime();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PrefKeys::LevelCompletionTime(0)), recorded);
    // The equal value alone could come from a second identical write; the single log line shows
    // that the later call recorded nothing.
    EXPECT_EQ(log.Count("Level completed in: "), 1);
}

TEST_F(TimerAndScoreTest, ARapidSecondCountStartsWhereTheFirstGotTo) {
    auto* go = GameObject::Create("Coins");
    auto* counter = go->AddComponent<ScoreCounter>();
    counter->text = Ref<Text>(go->AddComponent<Text>());
    counter->IncrementScore(100);
    Simulate(0.25f);
    const int midway = counter->currentScore();
    // The count must be caught part way, or the second increment would interrupt nothing.
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 100);
    counter->IncrementScore(100);
    Step();
    EXPECT_GE(counter->currentScore(), midway);  // no jump back to the first count's start
    Simulate(0.6f);
    // The new target is the shown value plus 100: caught at 40, it would end at 140, not 200.
    EXPECT_EQ(counter->currentScore(), midway + 100);
    EXPECT_EQ(counter->text->text, std::to_string(midway + 100));
}
