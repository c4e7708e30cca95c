/*
 * Builds the menu's front page: currency readouts, the play, gun and free coin buttons, a bottom
 * row leading to the other pages, and the player's badge. Buttons go through the shared menu
 * controller, while the two counters are stored on the UIManager passed in. The badge's widgets
 * are returned to the caller so that they can be changed after the build.
 */
#include <string>

#include "content/Palette.h"
#include "content/art/Avatars.h"
#include "content/art/Icons.h"
#include "content/menu/DailyRewardPanel.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "menus/UIManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

using namespace menuui;

namespace {
// Returns the number's label and not the box, because the caller wraps that label in a counter.
Text* CoinReadout(Transform* parent, const std::string& name, const char* icon, Vector2 at) {
    auto* box = Rounded(parent, name, {{1, 1}, at, {260, 80}}, palette::Panel);
    Picture(box->transform(), "Icon", Icons::Get(icon), {{0, 0.5f}, {40, 0}, {60, 60}});
    return ui::Label(box->transform(), "Value", "0", {{0.5f, 0.5f}, {30, 0}, {180, 70}}, 44, TextAnchor::MiddleRight);
}

// The row along the bottom, one size for the row that fits its longest label, "MORE GAMES",
// on one line.
void BottomRow(Transform* t) {
    const struct {
        const char* name;
        const char* label;
        void (UIManager::*op)();
    } row[] = {{"ProfileButton", "PROFILE", &UIManager::ProfilePanel},
               {"DailyRewardButton", "DAILY", &UIManager::DailyRewardPanel},
               {"SpinWheelButton", "SPIN", &UIManager::SpinWheelPanel},
               {"SettingsButton", "SETTINGS", &UIManager::SettingPanel},
               {"RateButton", "RATE US", &UIManager::RateUs},
               {"MoreGamesButton", "MORE GAMES", &UIManager::MoreGames},
               {"PrivacyButton", "PRIVACY", &UIManager::PolicyPanel},
               {"ExitButton", "EXIT", &UIManager::ExitPanel}};
    // The count must match the rows above. Centres run from -805 to 805 in steps of 230, so
    // buttons 210 wide sit 20 apart; a ninth would need new spacing.
    for (int i = 0; i < 8; ++i) {
        auto* b = RoundButton(t, row[i].name, row[i].label, {{0.5f, 0}, {-805.0f + 230 * i, 90}, {210, 90}},
                              palette::Shadow, Call(row[i].op));
        // Depends on the button's label being a child named "Text"; the result is used without a
        // check.
        b->transform()->Find("Text")->gameObject()->GetComponent<Text>()->fontSize = 30;
    }
}
}  // namespace

MainPanel BuildMainPanel(Transform* root, UIManager& menu) {
    auto* main = Screen(root, "MainMenuPanel", "TORQUE TOWN", kClear);
    auto* t = main->transform();
    // Offsets of -170 and -450 place boxes 260 wide side by side with 20 between them, coins
    // nearest the corner.
    menu.totalCoins = Ref<ScoreCounter>(ui::Counter(CoinReadout(t, "Coins", "coin", {-170, -90})));
    menu.totalGems = Ref<ScoreCounter>(ui::Counter(CoinReadout(t, "Gems", "gem", {-450, -90})));
    RoundButton(t, "PlayButton", "PLAY", {{0.5f, 0.3f}, {0, 0}, {520, 150}}, palette::Grass,
                Call(&UIManager::ModeSelectionPanel));
    RoundButton(t, "GunsButton", "GUNS", {{0.5f, 0.3f}, {-420, 0}, {260, 110}}, palette::Sky,
                Call(&UIManager::GunSelectionPanel));
    RoundButton(t, "FreeCoinsButton", "+500 COINS", {{0.5f, 0.3f}, {420, 0}, {260, 110}}, palette::Sun,
                Call(&UIManager::RewardOnAdComplete));
    BottomRow(t);
    // Read from the saved settings once, at build time; a later change has to be written to the
    // returned label.
    Text* name = ui::Label(t, "PlayerName", PlayerPrefs::GetString(PrefKeys::SavedName),
                           {{0, 1}, {350, -90}, {420, 70}}, 44, TextAnchor::MiddleLeft);
    const int avatar = PlayerPrefs::GetInt(PrefKeys::Avater);
    // A saved number outside 0 to 7 falls back to the first picture, so -1 or 8 both show avatar
    // 0.
    Image* picture = Picture(t, "PlayerAvatar", Avatars::Get(avatar >= 0 && avatar < kMenuAvatars ? avatar : 0),
                             {{0, 1}, {85, -90}, {100, 100}});
    BuildDailyGift(t);
    return {main, name, picture};
}
