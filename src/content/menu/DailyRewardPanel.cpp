/*
 * Builds two separate rewards: a calendar page and a gift box on the main menu. Each has its own
 * component, which is given the amounts or claim actions and Refs to the objects it works with;
 * the builders only lay out and wire. Tiles are added in day order, because their place in the
 * component's list is what ties them to a day.
 */
#include "content/menu/DailyRewardPanel.h"

#include <string>

#include "content/menu/MenuPanels.h"
#include "menus/UIManager.h"

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/art/Icons.h"
#include "menus/DailyRewardManager.h"
#include "menus/DailyRewardSystem.h"
#include "content/menu/MenuWidgets.h"
#include "platform/ui/Sprites.h"

using menuui::Picture;
using menuui::Rounded;

void BuildDailyRewardCalendar(GameObject* panel) {
    Transform* t = panel->transform();
    auto* calendar = panel->AddComponent<DailyRewardManager>();
    // One amount per day, looked up by day without a check below, so totalDays must not be greater
    // than the number of entries.
    calendar->rewardCoins = {50, 100, 150, 200, 250, 300, 500};
    for (int day = 0; day < calendar->totalDays; ++day) {
        const bool last = day == calendar->totalDays - 1;
        // Tiles are centred on the panel: day 0 sits at -750, day 3 at 0 and day 6 at 750, with 30
        // between tiles 220 wide. The last day stands out in another colour.
        auto* face = Rounded(t, "Day" + std::to_string(day + 1), {{0.5f, 0.55f}, {-750.0f + 250 * day, 0}, {220, 300}},
                             last ? palette::Sun : palette::Sky);
        auto* button = face->gameObject()->AddComponent<Button>();
        button->targetGraphic = face;
        Transform* b = face->transform();
        // Children 0 to 5 are the face; child 6 is the claimed mark the calendar switches.
        ui::Label(b, "DayLabel", "DAY " + std::to_string(day + 1), {{0.5f, 1}, {0, -40}, {200, 60}}, 36);
        Picture(b, "CoinIcon", Icons::Get("coin"), {{0.5f, 0.5f}, {0, 10}, {90, 90}});
        // Read back from the calendar's own list, so the printed amount cannot drift from the one
        // it holds.
        ui::Label(b, "Amount", std::to_string(calendar->rewardCoins[static_cast<size_t>(day)]),
                  {{0.5f, 0}, {0, 50}, {200, 60}}, 44, TextAnchor::MiddleCenter, palette::Night);
        Picture(b, "Frame", Sprites::Ring(0.04f), {{0.5f, 0.5f}, {0, 0}, {210, 210}}, Color(1, 1, 1, 0.25f));
        Picture(b, "TopStripe", nullptr, {{0.5f, 1}, {0, -8}, {180, 6}}, Color(1, 1, 1, 0.35f));
        Picture(b, "BottomStripe", nullptr, {{0.5f, 0}, {0, 8}, {180, 6}}, Color(1, 1, 1, 0.35f));
        // Its place as child 6 comes from the creation order, so a new decoration must be added
        // after this mark, not before it.
        auto* claimed = Rounded(b, "Claimed", {{0.5f, 0.5f}, {0, 0}, {220, 300}}, palette::Dim);
        // Covers the whole tile, so it must not take the taps meant for the button beneath.
        claimed->raycastTarget = false;
        Picture(claimed->transform(), "Tick", Icons::Get("check"), {{0.5f, 0.5f}, {0, 0}, {120, 120}}, palette::Grass);
        claimed->gameObject()->SetActive(false);
        // Pushed in day order: index 0 is day 1.
        calendar->rewardButtons.push_back(Ref<Button>(button));
    }
    calendar->timerText = Ref<Text>(ui::Label(t, "TimerText", "", {{0.5f, 0.25f}, {0, 0}, {1200, 80}}, 52,
                                              TextAnchor::MiddleCenter, palette::Sun));
    calendar->rewardBox = Ref<GameObject>(menuui::RewardPopUp(t, "RewardBox", "COINS ADDED!"));
}

void BuildDailyGift(Transform* mainMenu) {
    auto* holder = ui::Node(mainMenu, "DailyGift", {{0, 0.62f}, {330, 0}, {560, 470}});
    // The component sits on the holder and not on the panel inside it, so closing the panel does
    // not switch off the object that runs the gift.
    auto* gift = holder->AddComponent<DailyRewardSystem>();
    auto* panel = Rounded(holder->transform(), "DailyGiftPanel", {{0.5f, 0.5f}, {0, 0}, {560, 470}}, palette::Panel);
    Transform* p = panel->transform();
    ui::Label(p, "Title", "DAILY GIFT", {{0.5f, 1}, {0, -45}, {500, 70}}, 48, TextAnchor::MiddleCenter, palette::Sun);
    Ref<GameObject> panelRef(panel->gameObject());
    ui::TextButton(p, "CloseButton", "X", {{1, 1}, {-40, -40}, {60, 60}}, palette::Shadow, [panelRef] {
        if (panelRef) panelRef->SetActive(false);
    });
    Ref<DailyRewardSystem> g(gift);
    const int amounts[] = {20, 40, 60, 80, 100, 150, 200, 300};  // day numbers 0 to 7
    for (int day = 0; day < 8; ++day) {
        // Two rows of four: day 5 is column 1 of the lower row, at x = -195 + 130 = -65 and y =
        // -55. Tiles are 15 apart both ways.
        auto* tile = Rounded(p, "Gift" + std::to_string(day), {{0.5f, 0.62f}, {-195.0f + 130 * (day % 4), day < 4 ? 55.0f : -55.0f}, {115, 95}},
                             palette::Shadow);
        ui::Label(tile->transform(), "Amount", std::to_string(amounts[day]), {{0.5f, 0.5f}, {0, 0}, {110, 60}}, 34);
        // Five units larger than the tile on every side, so it shows as a glowing rim as well as a
        // tint.
        auto* ring = Picture(tile->transform(), "Highlight", Sprites::RoundedRect(20), {{0.5f, 0.5f}, {0, 0}, {125, 105}},
                             Color(1, 0.72f, 0.18f, 0.45f));
        ring->type = ImageType::Sliced;
        ring->gameObject()->SetActive(false);
        auto* tick = Picture(tile->transform(), "Claimed", Icons::Get("check"), {{1, 1}, {-18, -18}, {40, 40}},
                             palette::Grass);
        tick->gameObject()->SetActive(false);
        RewardDetail entry;
        entry.rewardHighlighter = Ref<GameObject>(ring->gameObject());
        entry.claimedImage = Ref<GameObject>(tick->gameObject());
        // Copied for the listener, which outlives the local array; day 3 adds 80, the same figure
        // its label shows.
        const int amount = amounts[day];
        entry.onClaimThisReward.AddListener([g, amount] {
            if (g) g->AddCoins(amount);
        });
        // The list index is the day number, so entries must be added in order.
        gift->rewardDetails.push_back(std::move(entry));
    }
    auto* claim = ui::TextButton(p, "ClaimButton", "CLAIM", {{0.5f, 0}, {0, 70}, {300, 90}}, palette::Grass, [g] {
        if (g) g->ClaimReward();
    });
    gift->claimButton = Ref<GameObject>(claim->gameObject());
    // The claim button covers 25 to 115 above the bottom edge, this message 80 to 140 and the
    // timer 25 to 75. They would overlap, so the button has to give way when the texts show.
    gift->comeBackTomorrowObject = Ref<GameObject>(
        ui::Label(p, "ComeBackTomorrow", "COME BACK TOMORROW", {{0.5f, 0}, {0, 110}, {520, 60}}, 36)->gameObject());
    gift->timerText = Ref<Text>(ui::Label(p, "TimerText", "", {{0.5f, 0}, {0, 50}, {540, 50}}, 28,
                                          TextAnchor::MiddleCenter, palette::Sun));
    gift->dailyRewardPanel = Ref<GameObject>(panel->gameObject());
    // The gift starts closed; the component holds the panel's Ref for opening it.
    panel->gameObject()->SetActive(false);
}

GameObject* BuildDailyRewardPanel(Transform* root) {
    auto* daily = menuui::Screen(root, "DailyRewardPanel", "DAILY REWARD", palette::Panel);
    BuildDailyRewardCalendar(daily);
    auto* back = menuui::BackButton(daily, menuui::Call(&UIManager::MainMenuPanel));
    // Back and Next both lead to the main menu, but they stay two buttons because the step handler
    // below takes one of each.
    auto* next = menuui::NextButton(daily, menuui::Call(&UIManager::MainMenuPanel));
    menuui::SkippableStep(daily, AdPlacement::daily_reward_4, back, next);
    return daily;
}
