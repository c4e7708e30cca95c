/*
 * Runs a shop panel over the items a subclass supplies through Count, At and SetUnlocked. Start
 * loads the balance and the unlock flags, then shows the selected item; browsing moves the index
 * and calls Select, which swaps the model and refreshes the buttons through UpdateUI. Buying, the
 * rewarded advert and UnlockAll set flags, then save and refresh. At returns a snapshot, so a
 * changed flag is seen only by calling it again.
 */
#include "menus/ItemSelection.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "ads/AdsController.h"
#include "menus/SoundManager.h"
#include "menus/UIManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

float StatBar::value() const {
    // When both are present the image is the one read, while Set writes both.
    if (fill) return fill->fillAmount();
    if (slider) return slider->value();
    return 0;
}

void StatBar::Set(float v) const {
    if (fill) fill->SetFillAmount(v);
    // The bars are written every frame while they ease, and the slider's change listeners should
    // not fire for that.
    if (slider) slider->SetValueWithoutNotify(v);
}

void ItemSelection::ReadCoins() {
    coins = PlayerPrefs::GetInt(PrefKeys::Coins);
    if (ScoreText) ScoreText->text = std::to_string(coins);
}

void ItemSelection::Start() {
    ReadCoins();
    if (style_.logStart) Debug::Log("Coins Player Have: " + std::to_string(coins));
    // Marked before UpdateUI, which lets the first item be used without a stored unlock.
    if (Count() > 0) MarkFirst();
    if (style_.hidePreviewsAtStart)
        for (int i = 0; i < Count(); ++i)
            if (auto* d = At(i).display) d->SetActive(false);
    LoadUnlocked();
    // Follows the hiding loop, so the selected model is switched back on.
    Select(Selected());
    UpdateUI();
}

void ItemSelection::OnEnable() {
    if (GameObject* stand = PreviewStand()) stand->SetActive(true);
    // Another screen may have changed the balance since this panel was last shown.
    ReadCoins();
}

void ItemSelection::OnDisable() {
    if (GameObject* stand = PreviewStand()) stand->SetActive(false);
}

void ItemSelection::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        out["Selected()"] = Selected();
        out["coins"] = coins;
        out["count"] = Count();
    });
    t.Copied(bars);
    t.Copied(priceText);
    t.Copied(ScoreText);
    t.Copied(buyButton);
    t.Copied(unlockButton);
    t.Copied(useButton);
    t.Copied(NotEnoughCash);
    t.Copied(comingSoon);
    t.Copied(coins);
}

void ItemSelection::Update() {
    if (!Valid()) return;
    const Facts f = At(Selected());
    // Each frame covers a share of the remaining gap. At 0.02 s the share is 0.1: a bar at 0 with
    // a statistic of 80 goes to 0.08, then 0.152. The cap at 1 makes a frame longer than 0.2 s
    // land on the target instead of past it.
    const float k = std::clamp(5.0f * Time::deltaTime, 0.0f, 1.0f);
    for (size_t i = 0; i < bars.size(); ++i) {
        const float v = bars[i].value();
        bars[i].Set(v + (f.stats[i] / 100.0f - v) * k);
    }
}

std::string ItemSelection::UnlockKey(int index) const {
    return std::string(style_.unlockKeyPrefix) + "_" + std::to_string(index) + "_Unlocked";
}

void ItemSelection::LoadUnlocked() {
    for (int i = 0; i < Count(); ++i) {
        const bool unlocked = PlayerPrefs::GetInt(UnlockKey(i)) == 1;
        SetUnlocked(i, unlocked);
        if (style_.logStart) Debug::Log(std::string("Unlocked Character") + (unlocked ? "True" : "False"));
    }
}

void ItemSelection::SaveUnlocked() {
    for (int i = 0; i < Count(); ++i) PlayerPrefs::SetInt(UnlockKey(i), At(i).unlocked ? 1 : 0);
    PlayerPrefs::Save();
}

void ItemSelection::Select(int index) {
    if (index < 0 || index >= Count()) {
        Debug::LogWarning(gameObject()->name + ": no item " + std::to_string(index));
        return;
    }
    const Facts f = At(index);
    if (priceText) priceText->text = style_.pricePrefix + std::to_string(f.price);
    // Off before on: when the same item is selected again, both are one object, and the reverse
    // order would leave it hidden.
    if (Current()) Current()->SetActive(false);
    if (f.display) f.display->SetActive(true);
    Current() = Ref<GameObject>(f.display);
    UpdateUI();
}

void ItemSelection::SelectNext() {
    if (Count() == 0) return;
    PlayClickSound();
    PlayParticle(false);
    // Stored before Select runs, because UpdateUI takes the item from Selected(), not from
    // Select's argument.
    Selected() = (Selected() + 1) % Count();
    Select(Selected());
    PlayParticle(true);
}

void ItemSelection::SelectPrevious() {
    if (Count() == 0) return;
    PlayClickSound();
    PlayParticle(false);
    // Count() is added because % keeps the sign in C++: from index 0 of 5, (0 + 5 - 1) % 5 is 4,
    // while -1 % 5 would be -1.
    Selected() = (Selected() + Count() - 1) % Count();
    Select(Selected());
    PlayParticle(true);
}

void ItemSelection::UpdateUI() {
    ReadCoins();
    if (!Valid()) return;
    const Facts f = At(Selected());
    const bool usable = f.unlocked || f.first;
    auto show = [](const Ref<GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    if (style_.lockedShowsComingSoon) {
        show(buyButton, false);
        show(unlockButton, false);
        show(useButton, usable);
        show(comingSoon, !usable);
    } else {
        show(buyButton, !usable);
        show(unlockButton, !usable);
        show(useButton, usable);
    }
}

void ItemSelection::Unlock() {
    PlayClickSound();
    if (!Valid()) return;
    const Facts f = At(Selected());
    // Stops a second press from charging for an item already owned.
    if (f.unlocked) return;
    // A gun that has not arrived yet cannot be bought.
    if (style_.lockedShowsComingSoon && !f.first) return;
    // The first item is unlocked free of charge.
    if (f.first) {
        SetUnlocked(Selected(), true);
    } else {
        // The price comes off the stored balance, never off an older copy.
        const int stored = PlayerPrefs::GetInt(PrefKeys::Coins);
        // A balance equal to the price is enough: 500 stored against a price of 500 leaves 0. With
        // less, nothing is deducted and the notice shows for two seconds.
        if (stored < f.price) {
            coins = stored;
            if (NotEnoughCash) {
                NotEnoughCash->SetActive(true);
                Invoke("HideNotEnoughCash", 2, [this] {
                    if (NotEnoughCash) NotEnoughCash->SetActive(false);
                });
            }
            return;
        }
        PlayerPrefs::SetInt(PrefKeys::Coins, stored - f.price);
        SetUnlocked(Selected(), true);
    }
    if (style_.purchaseCounterKey)
        PlayerPrefs::SetInt(style_.purchaseCounterKey, PlayerPrefs::GetInt(style_.purchaseCounterKey) + 1);
    // The Save inside also covers the new balance and the purchase counter set above.
    SaveUnlocked();
    UpdateUI();
}

void ItemSelection::UnlockWithAd() {
    if (!style_.adBeforeClick) PlayClickSound();
    if (AdsController::Instance) {
        // The advert may end after this shop is gone, so both callbacks test the Ref first.
        Ref<ItemSelection> self(this);
        AdsController::Instance->ShowRewardedAd_Menu(
            [self] {
                if (self) self->GiveReward();
            },
            [self] {
                if (self) self->NoInternet();
            });
    } else {
        NoInternet();
    }
    if (style_.adBeforeClick) PlayClickSound();
}

void ItemSelection::GiveReward() {
    // If the item is already unlocked when the reward arrives, nothing is written.
    if (!Valid() || At(Selected()).unlocked) return;
    SetUnlocked(Selected(), true);
    SaveUnlocked();
    UpdateUI();
}

void ItemSelection::NoInternet() {
    if (UIManager::instance) UIManager::instance->NoInternet();
}

void ItemSelection::Use() {
    if (!Valid()) return;
    const Facts f = At(Selected());
    // The same rule as in UpdateUI: the first item needs no unlock flag.
    if (!f.unlocked && !f.first) {
        Debug::LogWarning(gameObject()->name + ": item " + std::to_string(Selected()) + " is locked");
        return;
    }
    Confirm();
}

void ItemSelection::UnlockAll() {
    for (int i = 0; i < Count(); ++i) SetUnlocked(i, true);
    SaveUnlocked();
    // Hidden here as well, because UpdateUI returns before touching the buttons when the selection
    // is not valid.
    if (buyButton) buyButton->SetActive(false);
    if (unlockButton) unlockButton->SetActive(false);
    UpdateUI();
}

void ItemSelection::PlayParticle(bool afterChange) const {
    // Browsing calls this both before and after the change; the style lets just one of the two
    // play.
    if (afterChange != style_.particleAfterChange) return;
    if (ParticleSystem* p = Particle()) p->Play();
}

void ItemSelection::PlayClickSound() const {
    if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
}
