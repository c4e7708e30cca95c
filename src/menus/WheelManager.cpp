/*
 * Runs the prize wheel page: who may spin, the payout and the coin read-out. Start fills the
 * wheel's angle table and registers Pay. A press reaches Spin directly or through a rewarded ad,
 * the wheel runs as this component's coroutine, and its result comes back to Pay, which stores the
 * coins and brings a spin button back. Coins is a copy for display; the balance itself is the
 * stored one.
 */
#include "menus/WheelManager.h"

#include <nlohmann/json.hpp>

#include "ads/AdsController.h"
#include "menus/AudioController.h"
#include "menus/SoundManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/GPDataBase.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"

namespace {
void Click() {
    if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
}
void Show(const Ref<Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
// Pay writes this figure back before adding, so a player with nothing stored has the prize added
// to the default balance and not to zero.
int StoredCoins() { return PlayerPrefs::GetInt(PrefKeys::Coins, PrefKeys::SpinWheelCoinsDefault); }
}  // namespace

void WheelManager::Start() {
    ShowSpinButtons();
    // The ranges meet end to end around the full circle, lower bound included: 350 and 10 give
    // reward 1, 18 gives 2. A gap would make Finish skip Pay, and the spin buttons would not come
    // back.
    wheel.AddRewardRange(1, 334, 18);
    wheel.AddRewardRange(2, 18, 64);
    wheel.AddRewardRange(3, 64, 107);
    wheel.AddRewardRange(4, 107, 154);
    wheel.AddRewardRange(5, 154, 198);
    wheel.AddRewardRange(6, 198, 244);
    wheel.AddRewardRange(7, 244, 287);
    wheel.AddRewardRange(8, 287, 334);
    Coins = StoredCoins();
    UpdateText();
    wheel.setWheel(Ref<GameObject>(gameObject()));
    // Registered once, in Start; a second registration would pay each prize twice.
    wheel.AddCallback([this](int reward) { Pay(reward); });
}

// Coins change in other panels while the menu is open; the read-out follows them.
void WheelManager::OnEnable() {
    Coins = StoredCoins();
    UpdateText();
}

void WheelManager::ShowSpinButtons() {
    const bool free = SaveData::Instance && SaveData::Instance->firstTime;
    Show(spinBtn, free);
    Show(spinBtnWithRewarded, !free);
    if (spinBtnWithRewarded) spinBtnWithRewarded->interactable = true;
}

void WheelManager::Spin() {
    Click();
    if (wheel.isRunning()) return;  // one prize per run
    if (AudioController::Instance) AudioController::Instance->PlayWhoosh();
    StartCoroutine(wheel.StartNewRun());
    if (spinBtn) {
        spinBtn->interactable = false;
        spinBtn->gameObject()->SetActive(false);
    }
    if (spinBtnWithRewarded) spinBtnWithRewarded->interactable = false;
    // The free spin is once per player, across restarts.
    if (SaveData::Instance && SaveData::Instance->firstTime) {
        // Stored as the spin starts, so leaving before the wheel stops still uses it up.
        SaveData::Instance->firstTime = false;
        GPDataBase::SaveProgress();
    }
}

void WheelManager::SpinAfterVideo() {
    Click();
    // Checked before the ad so nobody watches one for a spin that Spin would refuse.
    if (wheel.isRunning()) return;
    Ref<WheelManager> self(this);
    auto unavailable = [self] {
        if (self && self->adNotAvailablePanel) self->adNotAvailablePanel->SetActive(true);
    };
    if (!AdsController::Instance) {
        unavailable();
        return;
    }
    AdsController::Instance->ShowRewardedAd_Menu(
        [self] {
            if (self) self->Spin();
        },
        unavailable);
}

void WheelManager::Pay(int reward) {
    if (reward >= 1 && reward <= 8) {
        // Reward 3 pays 300; the prizes run from 100 to 800.
        const int amount = 100 * reward;
        // Added to the balance as stored now, not to the copy taken when the panel opened.
        PlayerPrefs::SetInt(PrefKeys::Coins, StoredCoins());
        PlayerPrefs::AddInt(PrefKeys::Coins, amount);
        Coins = PlayerPrefs::GetInt(PrefKeys::Coins);
        PlayerPrefs::Save();
        if (winT) winT->text = std::to_string(amount);
        if (win) win->SetActive(true);
    }
    UpdateText();
    ShowSpinButtons();
}

void WheelManager::OkWin() {
    Click();
    if (win) win->SetActive(false);
}

void WheelManager::UpdateText() {
    if (text) text->text = std::to_string(Coins);
}

// A copy gets a wheel of its own, at rest.
void WheelManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("Coins", Coins);
    t.Show("running", [this] { return wheel.isRunning(); });
    t.Copied(text);
    t.Copied(win);
    t.Copied(winT);
    t.Copied(spinBtn);
    t.Copied(spinBtnWithRewarded);
    t.Copied(adNotAvailablePanel);
}
