#pragma once
// The seven-day calendar of the daily-reward panel: one button per day, a claim every 24 hours
// on the universal clock, coins into "Coins".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class DailyRewardManager : public Behaviour {
    TT_COMPONENT(DailyRewardManager)
    void ListFields(FieldTable& t) override;
    std::vector<Ref<Button>> rewardButtons;  // in day order; child 6 of each is its "claimed" mark
    Ref<Text> timerText;
    Ref<GameObject> rewardBox;  // the pop-up shown after a claim
    int totalDays = 7;
    std::string lastClaimKey = "LastClaimTime";
    std::string rewardDayKey = "RewardDayIndex";
    std::vector<int> rewardCoins;  // coins per day; the standard table when it does not fit totalDays

    void Awake() override;
    void Start() override;

    void ClaimReward(int index);
    bool IsRewardAvailable();
    int GetCurrentRewardDay() const;
    void UpdateTimer();
    void UpdateRewardButtons();
    void AnimationsOfCoins();

private:
    // The last claim, or nothing when there is none (or it cannot be read). A claim in the
    // future means the device clock went back: it is moved to now.
    std::optional<DateTime> LastClaim();
};
