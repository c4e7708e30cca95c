/*
 * Runs the level's countdown and records how long the level took. Start chooses an entry of times
 * by the stored level index, Update counts it down, and TimerEnded moves on to the next entry
 * until the list ends. Clearing timerRunning pauses the countdown only: the completion time is
 * taken from levelStartTime, so such pauses are included in it.
 */
#include "gameplay/TimerManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TextFormat.h"
#include "progress/PrefKeys.h"

void TimerManager::Awake() {
    if (!Instance) Instance = Ref<TimerManager>(this);
}

void TimerManager::Start() {
    currentIndex_ = playedLevel_ = PlayerPrefs::GetInt(PrefKeys::SelectedLevel);
    if (!times.empty()) StartTimer();
    levelStartTime = static_cast<float>(Time::time);
    levelCompleted = false;
}

void TimerManager::StartTimer() {
    // A level without an entry in times gets no countdown, and timerRunning keeps its value.
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(times.size())) {
        Debug::LogWarning("No countdown for level index " + std::to_string(currentIndex_));
        return;
    }
    currentTime_ = times[currentIndex_];
    // No clock reading is -1, so the next Update writes the text even if the new countdown begins
    // on the second last shown.
    shownSeconds_ = -1;
    timerRunning = true;
}

void TimerManager::Update() {
    if (!timerRunning) return;
    currentTime_ -= Time::deltaTime;
    // The clock shows whole seconds: rebuild its text only when that changes.
    int shown = static_cast<int>(std::floor(std::max(0.0f, currentTime_)));
    if (shown != shownSeconds_) {
        shownSeconds_ = shown;
        UpdateTimerUI(currentTime_);
    }
    if (currentTime_ <= 0) TimerEnded();
}

std::string TimerManager::Clock(float seconds) {
    seconds = std::max(0.0f, seconds);
    // 125.7 seconds become 2 and 5, shown as "02:05". Rounding down keeps 59.9 at "00:59" instead
    // of "00:60".
    int minutes = static_cast<int>(std::floor(seconds / 60));
    int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return FormatPad2(minutes) + ":" + FormatPad2(secs);
}

void TimerManager::UpdateTimerUI(float seconds) {
    if (timerText) timerText->text = Clock(seconds);
}

void TimerManager::TimerEnded() {
    // Cleared first; StartTimer sets it again if there is another entry, so the countdown rests
    // after the last one.
    timerRunning = false;
    Debug::Log("Timer " + std::to_string(currentIndex_ + 1) + " ended!");
    OnTimerEnd();
    currentIndex_++;
    if (currentIndex_ < static_cast<int>(times.size())) StartTimer();
    else Debug::Log("All timers completed!");
}

void TimerManager::OnTimerEnd() { Debug::Log("Do something here when a timer ends!"); }

void TimerManager::CheckLevelCompleteTime() {
    // The first call wins: a repeat would overwrite the stored time with a longer one.
    if (levelCompleted) return;
    levelCompleted = true;
    float elapsed = static_cast<float>(Time::time) - levelStartTime;
    Debug::Log("Level completed in: " + FormatFloat(elapsed) + " seconds");
    if (levelCompletionTimeText) levelCompletionTimeText->text = Clock(elapsed);
    timerRunning = false;
    // After a time-out currentIndex_ is already one further, and the time would be filed under the
    // following level.
    PlayerPrefs::SetFloat(PrefKeys::LevelCompletionTime(playedLevel_), elapsed);
    PlayerPrefs::Save();
}

void TimerManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("timerRunning", timerRunning);
    t.Show("currentTime", currentTime_);
    t.Show("currentIndex", currentIndex_);
    t("levelCompleted", levelCompleted);
    t.Copied(times);
    t.Copied(timerText);
    t.Copied(levelCompletionTimeText);
    t.Copied(levelStartTime);
}
