/*
 * Drives the menu screen: which panel is open, what the player has chosen, the balances on show
 * and the ways out. Page methods go through Open, which closes the listed panels and the ad
 * rectangle before showing one. Choices and balances live in PlayerPrefs rather than in fields, so
 * the branches here read the stored mode and Update compares the stored balances with the counters
 * each frame. OnEnable picks the opening page. Sounds and the ad rectangle are skipped when their
 * singletons are absent.
 */
#include "menus/UIManager.h"

#include <nlohmann/json.hpp>


#include "ads/AdsCallerViaRemote.h"
#include "ads/AdsController.h"
#include "gameplay/GameManager.h"
#include "menus/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Screen.h"
#include "progress/PrefKeys.h"

namespace {
// Panels and buttons are optional: an empty reference is ignored here rather than at each caller.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void UIManager::Awake() {
    if (!instance) instance = Ref<UIManager>(this);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

void UIManager::OnEnable() {
    if (PlayerPrefs::GetInt(PrefKeys::Pollicy) == 0) {
        // The policy page flashes past on a first launch; the profile page follows at once.
        PolicyPanel();
        PlayerPrefs::SetInt(PrefKeys::Pollicy, 1);
    }
    // Until ProfileData is stored as non-zero, the profile page comes up at each enable, not just
    // at the first launch.
    if (PlayerPrefs::GetInt(PrefKeys::ProfileData) != 0) MainMenuPanel();
    else ProfilePanel();
}

void UIManager::Start() { SetActive(MainEnviroment, true); }

// The rectangle belongs to the page that asked for it: it must not follow the player into the level.
void UIManager::OnDestroy() { MediumRectangle(false); }

void UIManager::MediumRectangle(bool on) {
    if (!AdsCallerViaRemote::Instance) return;
    if (on) AdsCallerViaRemote::Instance->ShowMrecBannerViaRemote("mrec_banner_ad_enable_1");
    else AdsCallerViaRemote::Instance->HideMrecBanner();
}

void UIManager::Update() {
    // Rewards and purchases only change the stored balances; the read-outs follow here.
    ShowBalance(totalCoins.Get(), PlayerPrefs::GetInt(PrefKeys::Coins), !balancesShown_);
    ShowBalance(totalGems.Get(), PlayerPrefs::GetInt(PrefKeys::Gems), !balancesShown_);
    // Set after both calls, so the gems also get their first showing without a count-up.
    balancesShown_ = true;
}

// Update calls this each frame, so a running count is judged by its target, not by the figure on
// show. Going from 500 to 1000, the first call starts the count and later ones find the target
// equal and leave it running; this relies on AnimateScore moving the target at once.
void UIManager::ShowBalance(ScoreCounter* counter, int balance, bool firstShow) {
    if (!counter) return;
    // The balance the menu opens with is shown as it is, not counted up from zero.
    if (firstShow) counter->ShowScore(balance);
    else if (counter->targetScore() != balance) counter->AnimateScore(balance);
}

void UIManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("openPanel", [this] { return OpenPanelIndex(); });
    t("mode", mode);
    t.Copied(MainEnviroment);
    t.Copied(uiPanels);
    t.Copied(modeSelectNextBtn);
    t.Copied(weatherSelectNextBtn);
    t.Copied(adNotAvailable);
    t.Copied(weatherSelectionOutline);
    t.Copied(modeSelectionOutline);
    t.Copied(totalCoins);
    t.Copied(totalGems);
    t.Copied(bgMusicSlider);
    t.Copied(bgSfxSlider);
    t.Copied(orbitControl);
    t.Copied(playerCharacterTarget);
    t.Copied(playerCarTarget);
    t.Copied(playerGunTarget);
    t.Copied(virtualCameras);
    t.Copied(storeAddress);
    t.Copied(packageIdentifier);
    t.Copied(developerPageAddress);
    t.Copied(privacyPolicyAddress);
}

// ---- panels ------------------------------------------------------------------------------

void UIManager::DeactivateAllPanels() {
    for (auto& p : uiPanels) SetActive(p, false);
}

int UIManager::OpenPanelIndex() const {
    for (size_t i = 0; i < uiPanels.size(); ++i)
        if (uiPanels[i] && uiPanels[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

// Everything is closed before the index is checked, so a missing panel leaves the menu with none
// open, and OpenPanelIndex then gives -1.
void UIManager::Open(MenuPanel panel) {
    DeactivateAllPanels();
    // Callers that want the rectangle ask for it after Open, since this hides it.
    MediumRectangle(false);
    // Only a shop's stand may be turned; elsewhere the view glides back.
    if (orbitControl) orbitControl->AllowCameraRotation(false);
    const auto index = static_cast<size_t>(panel);
    if (index >= uiPanels.size() || !uiPanels[index]) {
        Debug::LogWarning("UIManager: no panel at index " + std::to_string(index));
        return;
    }
    uiPanels[index]->SetActive(true);
}

// Target and distance are set before the panel shows, and turning is allowed after Open because
// Open forbids it; the other way round the stand could not be turned.
void UIManager::OpenWithOrbit(MenuPanel panel, const Ref<Transform>& target, float distance) {
    if (orbitControl) {
        orbitControl->target = target;
        orbitControl->distance = distance;
    }
    PlayClickSound();
    Open(panel);
    // The player may turn the stand's view round; it glides back when left alone.
    if (orbitControl) orbitControl->AllowCameraRotation(true);
}

void UIManager::ProfilePanel() {
    PlayClickSound();
    Open(MenuPanel::Profile);
    MediumRectangle(true);
}
void UIManager::DailyRewardPanel() {
    PlayClickSound();
    Open(MenuPanel::DailyReward);
}
void UIManager::MainMenuPanel() {
    PlayClickSound();
    Open(MenuPanel::MainMenu);
}
void UIManager::ModeSelectionPanel() {
    PlayClickSound();
    Open(MenuPanel::ModeSelection);
}
void UIManager::LevelSelectionPanel() {
    PlayClickSound();
    Open(MenuPanel::LevelSelection);
}
void UIManager::WeatherSelectionPanel() {
    PlayClickSound();
    Open(MenuPanel::WeatherSelection);
}
void UIManager::ExitPanel() {
    PlayClickSound();
    Open(MenuPanel::Exit);
}
void UIManager::SettingPanel() {
    PlayClickSound();
    Open(MenuPanel::Settings);
}
void UIManager::PolicyPanel() {
    PlayClickSound();
    Open(MenuPanel::Policy);
}
void UIManager::SpinWheelPanel() {
    PlayClickSound();
    Open(MenuPanel::SpinWheel);
}
void UIManager::CarSelectionPanel() { OpenWithOrbit(MenuPanel::CarSelection, playerCarTarget, 5); }
void UIManager::CharacterSelectionPanel() {
    OpenWithOrbit(MenuPanel::CharacterSelection, playerCharacterTarget, 3.5f);
}
void UIManager::GunSelectionPanel() { OpenWithOrbit(MenuPanel::GunSelection, playerGunTarget, 2.2f); }

void UIManager::LoadingPanel() {
    // A stored SelectedMode of 0 is the level mode and any other value the open world, the same
    // split OnSelectWeather and OnClickCarSelectionBack make.
    const bool openWorld = PlayerPrefs::GetInt(PrefKeys::SelectedMode) != 0;
    Open(openWorld ? MenuPanel::LoadingOpenWorld : MenuPanel::LoadingLevelMode);
    MediumRectangle(true);
}

// ---- mode and weather --------------------------------------------------------------------

void UIManager::ModeSelection(int selectedMode) {
    PlayClickSound();
    // All outlines go off first, so one is lit at most. With two outlines, mode 1 lights the
    // second and mode 2 lights none, though the mode is still stored and the next button still
    // appears.
    for (auto& o : modeSelectionOutline) SetActive(o, false);
    if (selectedMode >= 0 && selectedMode < static_cast<int>(modeSelectionOutline.size()))
        SetActive(modeSelectionOutline[static_cast<size_t>(selectedMode)], true);
    PlayerPrefs::SetInt(PrefKeys::SelectedMode, selectedMode);
    // The gameplay scene starts in the mode chosen here.
    GameManager::SetMode(selectedMode);
    SetActive(modeSelectNextBtn, true);
}

// Writes the Mode key; the page branches in this class read SelectedMode.
void UIManager::SelectMode(int modeIndex) { PlayerPrefs::SetInt(PrefKeys::Mode, modeIndex); }

void UIManager::WeatherSelection(int selectedWeather) {
    PlayClickSound();
    PlayerPrefs::SetInt(PrefKeys::SelectedWeather, selectedWeather);
}

// Mode 0 still needs a level; the open world skips that page and goes straight to the cars.
void UIManager::OnSelectWeather() {
    if (PlayerPrefs::GetInt(PrefKeys::SelectedMode) != 0) CarSelectionPanel();
    else LevelSelectionPanel();
}

// In the open world the way back leads past the weather page to the mode choice.
void UIManager::OnClickCarSelectionBack() {
    if (PlayerPrefs::GetInt(PrefKeys::SelectedMode) != 0) ModeSelectionPanel();
    else LevelSelectionPanel();
}

// ---- balances ----------------------------------------------------------------------------

void UIManager::RewardOnAdComplete() {
    // Without the facade (a start straight into the menu) the notice still answers the press.
    if (!AdsController::Instance) {
        NoInternet();
        return;
    }
    // The callbacks may run after this menu is gone, so they hold a reference they can test
    // instead of a bare this.
    Ref<UIManager> self(this);
    AdsController::Instance->ShowRewardedAd_Menu(
        [self] {
            if (self) self->GiveReward();
        },
        [self] {
            if (self) self->NoInternet();
        });
}

void UIManager::NoInternet() { SetActive(adNotAvailable, true); }

void UIManager::addCoins(int coins) {
    PlayerPrefs::AddInt(PrefKeys::Coins, coins);
}

void UIManager::subtractCoins(int coins) {
    // No floor here: callers check the price first.
    PlayerPrefs::AddInt(PrefKeys::Coins, -coins);
}

void UIManager::addGems(int gems) { PlayerPrefs::AddInt(PrefKeys::Gems, gems); }

// The price has to be checked by the caller, as with coins.
void UIManager::subtractGems(int gems) {
    PlayerPrefs::AddInt(PrefKeys::Gems, -gems);
}

// ---- leaving and outside pages -----------------------------------------------------------

void UIManager::ExitFromGame() {
    PlayClickSound();
    // Saved before the quit request so that changes made in the menu are kept.
    PlayerPrefs::Save();
    Engine::Get().RequestQuit(0);
}

void UIManager::OpenAddress(const std::string& address, const char* what) {
    PlayClickSound();
    if (address.empty()) {
        Debug::LogWarning(std::string("UIManager: no ") + what + " address is set");
        return;
    }
    Device::OpenUrl(address);
}

// The two parts are joined with nothing between them, so storeAddress has to end where the
// identifier begins.
void UIManager::RateUs() { OpenAddress(storeAddress + packageIdentifier, "store"); }
void UIManager::MoreGames() { OpenAddress(developerPageAddress, "developer page"); }
void UIManager::PrivacyPolicy() { OpenAddress(privacyPolicyAddress, "privacy policy"); }

void UIManager::SetFarOfCameras(float far2) {
    for (auto& c : virtualCameras)
        if (c) c->farClipPlane = far2;
}

void UIManager::PlayClickSound() {
    if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
}
