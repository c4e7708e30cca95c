#pragma once
// The daily gift: one claim button, a calendar of reward entries whose payout is bound in the
// scene, a countdown on the local clock, and a pop-up that opens by itself when a gift is due.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Text.h"
#include "progress/EntryRecords.h"

class DailyRewardSystem : public Behaviour {
    TT_COMPONENT(DailyRewardSystem)
    void ListFields(FieldTable& t) override;
    static constexpr const char* LastClaimDateKey = "LastClaimDate";
    static constexpr const char* RewardDayKey = "RewardDay";

    DateTime lastClaimDate = DateTime::MinValue();
    int rewardDay = 0;
    Ref<GameObject> claimButton, comeBackTomorrowObject;
    std::vector<RewardDetail> rewardDetails;  // one per day number, 0 to 7
    Ref<Text> timerText;
    Ref<GameObject> dailyRewardPanel;

    void OnEnable() override;
    void Update() override;

    void ClaimReward();
    bool CanClaimReward() const;
    void CheckAndEnableDailyReward();
    void AddCoins(int amount);
    void GiveReward(int day);
    void MakeAllClaimed();
    void UpdateTimer();
    void LoadRewardData();
    void DebugResetRewards();
    void DebugIncreaseDay();

private:
    void ShowDue(bool due);
};
