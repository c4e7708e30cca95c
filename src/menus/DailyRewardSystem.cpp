/*
 * Hands out one gift at a time, tracked by the last claim time, stored as a binary DateTime in
 * text, and a day number. OnEnable loads both, shows either the claim button or the countdown,
 * marks the calendar and schedules the pop-up. While the claim button is hidden, Update keeps the
 * countdown going until the next gift is due. ClaimReward fires the entry's event, then stamps the
 * time, moves the day on and saves.
 */
#include "menus/DailyRewardSystem.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

namespace {
const TimeSpan kDay{TimeSpan::kTicksPerDay};

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void DailyRewardSystem::OnEnable() {
    // Has to come first: CanClaimReward looks only at the lastClaimDate member, not at the stored
    // text.
    LoadRewardData();
    ShowDue(CanClaimReward());
    MakeAllClaimed();
    // The gift sits on the main menu: every time the menu shows, it checks whether one is due.
    CheckAndEnableDailyReward();
}

void DailyRewardSystem::LoadRewardData() {
    // MinValue stands for "never claimed". Setting it before the read means a missing or
    // unreadable entry does not leave an earlier date in place.
    lastClaimDate = DateTime::MinValue();
    const std::string stored = PlayerPrefs::GetString(LastClaimDateKey);
    if (!stored.empty()) {
        int64_t binary = 0;
        const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), binary);
        // from_chars stops at the first character it cannot use and still reports success, so
        // "123abc" would pass as 123 without the check that the whole text was read.
        if (ec == std::errc() && end == stored.data() + stored.size()) {
            lastClaimDate = DateTime::FromBinary(binary);
        } else {
            Debug::LogWarning(std::string("Daily gift: unreadable ") + LastClaimDateKey + " '" + stored +
                              "', treated as never claimed");
        }
    }
    // A claim in the future means the device clock went back: count the day from now.
    const DateTime now = DateTime::Now();
    if (lastClaimDate > now) {
        Debug::LogWarning("Daily gift: last claim is in the future (clock moved back), counting from now");
        lastClaimDate = now;
        PlayerPrefs::SetString(LastClaimDateKey, std::to_string(now.ToBinary()));
        PlayerPrefs::Save();
    }
    rewardDay = PlayerPrefs::GetInt(RewardDayKey);
}

bool DailyRewardSystem::CanClaimReward() const {
    // MinValue is due at once; after a real claim, more than 24 hours must have passed.
    return lastClaimDate == DateTime::MinValue() || DateTime::Now() > lastClaimDate.Add(kDay);
}

void DailyRewardSystem::ShowDue(bool due) {
    // The claim button is the opposite of the other two: the come-back object and the timer text
    // show only while no gift is due.
    Show(claimButton, due);
    Show(comeBackTomorrowObject, !due);
    if (timerText) timerText->gameObject()->SetActive(!due);
}

// Runs while the countdown shows, so the claim button comes back the moment a gift is due.
void DailyRewardSystem::Update() {
    // Without a claimButton assigned, the timer is worked out every frame.
    if (!claimButton || !claimButton->activeSelf()) UpdateTimer();
}

void DailyRewardSystem::UpdateTimer() {
    if (DateTime::Now() < lastClaimDate) LoadRewardData();  // the clock went back while the menu was open
    // A claim 20 hours ago leaves 4 hours. One 30 hours ago gives -6, which is not positive and so
    // counts as due. The upper cap keeps the countdown from showing more than a day.
    const TimeSpan left{std::min((lastClaimDate.Add(kDay) - DateTime::Now()).ticks, kDay.ticks)};
    if (left.ticks > 0) {
        if (timerText) timerText->text = "Next Reward Available After " + left.ToClockText();
        return;
    }
    if (timerText) timerText->text = "Reward available!";
    ShowDue(true);
}

void DailyRewardSystem::MakeAllClaimed() {
    Debug::Log(std::to_string(PlayerPrefs::GetInt(RewardDayKey)) + " Rewarded Day");
    const int day = PlayerPrefs::GetInt(RewardDayKey);
    for (int i = 0; i < static_cast<int>(rewardDetails.size()); ++i) {
        // With a stored day of 3, entries 0 to 2 get the claimed image and entry 3 the
        // highlighter.
        if (i < day) Show(rewardDetails[i].claimedImage, true);
        if (i == day) Show(rewardDetails[i].rewardHighlighter, true);
    }
}

void DailyRewardSystem::ClaimReward() {
    if (!CanClaimReward()) {
        Debug::Log("Not eligible to claim this reward yet.");
        return;
    }
    // GiveReward picks its entry by the rewardDay member and uses its argument only for the log,
    // so the payout must come before the day moves on.
    GiveReward(rewardDay);
    lastClaimDate = DateTime::Now();
    PlayerPrefs::SetString(LastClaimDateKey, std::to_string(lastClaimDate.ToBinary()));
    // Day 7 is followed by 1, not 0, so the repeating cycle runs over entries 1 to 7.
    rewardDay = rewardDay >= 7 ? 1 : rewardDay + 1;
    PlayerPrefs::SetInt(RewardDayKey, rewardDay);
    PlayerPrefs::Save();
    ShowDue(false);
    MakeAllClaimed();
}

void DailyRewardSystem::GiveReward(int day) {
    Debug::Log("Reward for day " + std::to_string(day) + " given!");
    if (rewardDay < 0 || rewardDay >= static_cast<int>(rewardDetails.size())) return;
    RewardDetail& entry = rewardDetails[static_cast<size_t>(rewardDay)];
    entry.onClaimThisReward.Invoke();
    Show(entry.rewardHighlighter, true);
}

void DailyRewardSystem::AddCoins(int amount) {
    Debug::Log("Reward Claimed Call");
    PlayerPrefs::AddInt(PrefKeys::Coins, amount);
    PlayerPrefs::Save();
}

void DailyRewardSystem::CheckAndEnableDailyReward() {
    if (!CanClaimReward() || !dailyRewardPanel) return;
    // The lambda holds its own Ref to the panel and tests it, since the panel may be gone when the
    // delay ends.
    Ref<GameObject> panel = dailyRewardPanel;
    Invoke("OpenDailyReward", 2, [panel] {
        if (panel) panel->SetActive(true);
    });
}

void DailyRewardSystem::DebugResetRewards() {
    PlayerPrefs::DeleteKey(LastClaimDateKey);
    PlayerPrefs::DeleteKey(RewardDayKey);
    rewardDay = 1;
    lastClaimDate = DateTime::MinValue();
    ShowDue(true);
}

void DailyRewardSystem::DebugIncreaseDay() {
    lastClaimDate = lastClaimDate.Add(kDay);
    PlayerPrefs::SetString(LastClaimDateKey, std::to_string(lastClaimDate.ToBinary()));
    if (CanClaimReward()) ShowDue(true);
}

void DailyRewardSystem::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("rewardDay", rewardDay);
    t.Show("canClaim", [this] { return CanClaimReward(); });
    t.Copied(lastClaimDate);
    t.Copied(claimButton);
    t.Copied(comeBackTomorrowObject);
    t.Copied(rewardDetails);
    t.Copied(timerText);
    t.Copied(dailyRewardPanel);
}
