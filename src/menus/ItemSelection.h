#pragma once
// What the character, vehicle and gun shops share: a carousel that wraps, the item's
// statistics as bars, buying with coins, the rewarded unlock and the use button.
//
// Coins: the shop never keeps a balance of its own across screens. `coins` is re-read
// from "Coins" whenever the panel is shown or refreshed, and a purchase takes the price
// off the stored balance, so coins granted elsewhere while the menu is open are never lost.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// One statistic bar: a filled image or a slider (either may be absent).
struct StatBar {
    Ref<Image> fill;
    Ref<Slider> slider;
    float value() const;
    void Set(float v) const;
};

class ItemSelection : public Behaviour {
public:
    void ListFields(FieldTable& t) override;
    struct Facts {
        GameObject* display = nullptr;
        int price = 0;
        bool unlocked = false;
        bool first = false;
        std::array<float, 4> stats{};
    };

    std::array<StatBar, 4> bars;
    Ref<Text> priceText, ScoreText;
    Ref<GameObject> buyButton, unlockButton, useButton, NotEnoughCash;
    Ref<GameObject> comingSoon;  // guns only
    int coins = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SelectNext();
    void SelectPrevious();
    void Select(int index);
    void Unlock();
    void UnlockWithAd();
    void GiveReward();
    void NoInternet();
    void Use();
    void UpdateUI();
    void LoadUnlocked();
    void SaveUnlocked();
    void UnlockAll();

    virtual int Count() const = 0;
    virtual Facts At(int index) const = 0;

    // Each shop's own fields, under the names it gives them.
    virtual int& Selected() = 0;                   // the item on show
    virtual int Selected() const = 0;
    virtual Ref<GameObject>& Current() = 0;        // the preview model now shown
    virtual ParticleSystem* Particle() const = 0;  // played when browsing; optional
    virtual GameObject* PreviewStand() const = 0;  // shown with the panel; none for vehicles

protected:
    // How the three shops differ.
    struct Style {
        const char* unlockKeyPrefix = "";  // "Character" gives "Character_{i}_Unlocked"
        const char* purchaseCounterKey = nullptr;
        const char* pricePrefix = "";
        bool lockedShowsComingSoon = false;
        bool particleAfterChange = false;
        bool adBeforeClick = false;
        bool hidePreviewsAtStart = false;
        bool logStart = false;
    };

    explicit ItemSelection(Style style) : style_(style) {}

    virtual void SetUnlocked(int index, bool unlocked) = 0;
    virtual void MarkFirst() = 0;
    // Stores the confirmed choice and leads on.
    virtual void Confirm() = 0;

    void PlayClickSound() const;
    const Style& style() const { return style_; }

private:
    // The browsing effect, before or after the change as the shop wants it.
    void PlayParticle(bool afterChange) const;

    std::string UnlockKey(int index) const;
    bool Valid() const { return Selected() >= 0 && Selected() < Count(); }
    void ReadCoins();

    Style style_;
};
