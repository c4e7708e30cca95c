/*
 * Pays out a calendar of coin rewards whose progress lives in two PlayerPrefs entries, the last
 * claim time and the day index, and is read back from there on demand. Start wires the buttons and
 * begins a one-second UpdateTimer tick, which writes the countdown and, once it has run out,
 * refreshes the buttons. A click reaches ClaimReward, which checks the day and the time again,
 * pays, moves the day on and redraws both buttons and timer.
 */
#include "menus/DailyRewardManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "menus/SoundManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiTweens.h"
#include "progress/PrefKeys.h"

namespace {
const TimeSpan kDay{TimeSpan::kTicksPerDay};
}

void DailyRewardManager::Awake() {
    // The fallback has seven entries whatever totalDays is, so ClaimReward still checks its index
    // against the table's own size.
    if (static_cast<int>(rewardCoins.size()) != totalDays) rewardCoins = {50, 100, 150, 200, 250, 300, 500};
}

void DailyRewardManager::Start() {
    for (size_t i = 0; i < rewardButtons.size(); ++i) {
        if (!rewardButtons[i]) continue;
        rewardButtons[i]->onClick.RemoveAllListeners();
        // The button can outlive this manager, so the listener tests the Ref before it calls.
        Ref<DailyRewardManager> self(this);
        const int day = static_cast<int>(i);
        rewardButtons[i]->onClick.AddListener([self, day] {
            if (self) self->ClaimReward(day);
        });
    }
    const int stored = PlayerPrefs::GetInt(rewardDayKey);
    // GetCurrentRewardDay turns anything outside 0 to totalDays - 1 into 0, so a difference means
    // the stored value is out of range. With seven days, a stored 9 reads as 0 and is reset.
    if (stored != GetCurrentRewardDay()) {
        Debug::LogWarning("Daily reward: stored day " + std::to_string(stored) + " is outside the calendar, back to day 1");
        PlayerPrefs::SetInt(rewardDayKey, 0);
    }
    UpdateRewardButtons();
    UpdateTimer();
    InvokeRepeating("UpdateTimer", 1, 1, [this] { UpdateTimer(); });
}

std::optional<DateTime> DailyRewardManager::LastClaim() {
    const std::string stored = PlayerPrefs::GetString(lastClaimKey);
    if (stored.empty()) return std::nullopt;
    auto last = DateTime::Parse(stored);
    if (!last) {
        Debug::LogWarning("Daily reward: unreadable " + lastClaimKey + " '" + stored + "', treated as never claimed");
        return std::nullopt;
    }
    const DateTime now = DateTime::UtcNow();
    // Left as it is, a claim stamped three days ahead would mean a four-day wait; counted from
    // now, the wait is one day.
    if (*last > now) {
        Debug::LogWarning("Daily reward: last claim is in the future (clock moved back), counting from now");
        last = now;
        PlayerPrefs::SetString(lastClaimKey, now.ToString());
        PlayerPrefs::Save();
    }
    return last;
}

bool DailyRewardManager::IsRewardAvailable() {
    const auto last = LastClaim();
    return !last || DateTime::UtcNow() - *last >= kDay;
}

int DailyRewardManager::GetCurrentRewardDay() const {
    const int day = PlayerPrefs::GetInt(rewardDayKey);
    return day >= 0 && day < totalDays ? day : 0;
}

void DailyRewardManager::UpdateTimer() {
    const auto last = LastClaim();
    if (last) {
        // A claim 20 hours ago leaves 4 hours; one 30 hours ago is clamped to 0 and falls through
        // to the available state.
        const TimeSpan left{std::clamp(kDay.ticks - (DateTime::UtcNow() - *last).ticks, int64_t{0}, kDay.ticks)};
        if (left.ticks > 0) {
            if (timerText) timerText->text = "NEXT REWARD IN: " + left.ToClockText();
            return;
        }
    }
    if (timerText) timerText->text = "REWARD AVAILABLE!";
    // Repeated on each tick while a reward is due, so the day's button becomes clickable without
    // the panel being reopened.
    UpdateRewardButtons();
}

void DailyRewardManager::UpdateRewardButtons() {
    const int day = GetCurrentRewardDay();
    const bool available = IsRewardAvailable();
    for (size_t i = 0; i < rewardButtons.size(); ++i) {
        Button* b = rewardButtons[i].Get();
        if (!b) continue;
        const int index = static_cast<int>(i);
        b->interactable = index == day && available;
        Transform* t = b->transform();
        // On day index 3, buttons 0 to 2 carry the mark; once the index wraps to 0, none does.
        if (t->childCount() > 6) t->GetChild(6)->gameObject()->SetActive(index < day);
    }
}

void DailyRewardManager::ClaimReward(int index) {
    if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
    if (index != GetCurrentRewardDay() || index < 0 || index >= static_cast<int>(rewardCoins.size()) ||
        !IsRewardAvailable()) {
        Debug::Log("Not eligible to claim this reward yet.");
        return;
    }
    const int amount = rewardCoins[static_cast<size_t>(index)];
    PlayerPrefs::AddInt(PrefKeys::Coins, amount);
    const int total = PlayerPrefs::GetInt(PrefKeys::Coins);
    PlayerPrefs::SetString(lastClaimKey, DateTime::UtcNow().ToString());
    // With seven days, claiming index 6 stores (6 + 1) % 7 = 0 and the calendar starts over.
    PlayerPrefs::SetInt(rewardDayKey, (index + 1) % totalDays);
    PlayerPrefs::Save();
    Debug::Log("Claimed " + std::to_string(amount) + " coins! Total coins: " + std::to_string(total));
    AnimationsOfCoins();
    // Both calls read the claim time and day from PlayerPrefs, so they have to follow the writes
    // above.
    UpdateRewardButtons();
    UpdateTimer();
}

void DailyRewardManager::AnimationsOfCoins() {
    if (!rewardBox) return;
    rewardBox->SetActive(true);
    Transform* t = rewardBox->transform();
    // Set back to 0.3 first, so the box grows to full size again after every claim.
    t->SetLocalScale(Vector3::one() * 0.3f);
    DOScale(t, 1.0f, 0.35f);
}

void DailyRewardManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("rewardCoins", rewardCoins);
    t.Show("day", [this] { return GetCurrentRewardDay(); });
    t.Copied(rewardButtons);
    t.Copied(timerText);
    t.Copied(rewardBox);
    t.Copied(totalDays);
    t.Copied(lastClaimKey);
    t.Copied(rewardDayKey);
}
