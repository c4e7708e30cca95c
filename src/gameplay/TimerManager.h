#pragma once
// The level's countdown on screen, and the time the level took once completed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class TimerManager : public Behaviour {
    TT_COMPONENT(TimerManager)
    void ListFields(FieldTable& t) override;
    static inline Ref<TimerManager> Instance;

    std::vector<float> times;
    Ref<Text> timerText, levelCompletionTimeText;
    bool timerRunning = false;
    float levelStartTime = 0;
    bool levelCompleted = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartTimer();
    void UpdateTimerUI(float seconds);
    void TimerEnded();
    void OnTimerEnd();
    void CheckLevelCompleteTime();

    float currentTime() const { return currentTime_; }
    int currentIndex() const { return currentIndex_; }
    // "mm:ss" with whole minutes and seconds, never below zero.
    static std::string Clock(float seconds);

private:
    int currentIndex_ = 0;
    // The level being played: a time-out moves the countdown on, not the level.
    int playedLevel_ = 0;
    float currentTime_ = 0;
    int shownSeconds_ = -1;
};
