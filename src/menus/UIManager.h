#pragma once
// The menu scene's controller: opens its panels by index, branches on the chosen mode,
// shows the coin and gem balances and opens the store and privacy pages.
#include <string>
#include <vector>

#include "cameras/CameraOrbitControl.h"
#include "gameplay/ScoreCounter.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/EntryRecords.h"

// The fixed panel order of the menu scene.
enum class MenuPanel {
    Profile = 0,
    DailyReward = 1,
    MainMenu = 2,
    ModeSelection = 3,
    LevelSelection = 4,
    WeatherSelection = 5,
    GunSelection = 6,
    CarSelection = 7,
    CharacterSelection = 8,
    Exit = 9,
    Settings = 10,
    Policy = 11,
    SpinWheel = 12,
    LoadingLevelMode = 13,
    LoadingOpenWorld = 14,
};
inline constexpr int kMenuPanelCount = 15;

class UIManager : public Behaviour {
    TT_COMPONENT(UIManager)
    void ListFields(FieldTable& t) override;
    static inline Ref<UIManager> instance;

    Ref<GameObject> MainEnviroment;
    std::vector<Ref<GameObject>> uiPanels;
    Ref<GameObject> modeSelectNextBtn, weatherSelectNextBtn, adNotAvailable;
    std::vector<WeatherData> weatherSelectionOutline;
    std::vector<Ref<GameObject>> modeSelectionOutline;
    // The balances on the main menu; a change counts the read-out to the new value.
    Ref<ScoreCounter> totalCoins, totalGems;
    Ref<Slider> bgMusicSlider, bgSfxSlider;
    Ref<CameraOrbitControl> orbitControl;
    Ref<Transform> playerCharacterTarget, playerCarTarget, playerGunTarget;
    int mode = 0;
    std::vector<Ref<Camera>> virtualCameras;

    // The store, developer and privacy addresses (settings, from the catalogue file).
    std::string storeAddress, packageIdentifier, developerPageAddress, privacyPolicyAddress;

    UIManager() = default;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void ProfilePanel();
    void DailyRewardPanel();
    void MainMenuPanel();
    void ModeSelectionPanel();
    void LevelSelectionPanel();
    void WeatherSelectionPanel();
    void GunSelectionPanel();
    void CarSelectionPanel();
    void CharacterSelectionPanel();
    void ExitPanel();
    void SettingPanel();
    void PolicyPanel();
    void SpinWheelPanel();
    void LoadingPanel();
    void DeactivateAllPanels();
    // The index of the panel now shown, -1 when none is.
    int OpenPanelIndex() const;

    void ModeSelection(int selectedMode);
    void SelectMode(int modeIndex);
    void WeatherSelection(int selectedWeather);
    void OnSelectWeather();
    void OnClickCarSelectionBack();

    void RewardOnAdComplete();
    void GiveReward() { addCoins(500); }
    void NoInternet();
    void addCoins(int coins);
    void subtractCoins(int coins);
    void addGems(int gems);
    void subtractGems(int gems);

    void ExitFromGame();
    void RateUs();
    void MoreGames();
    void PrivacyPolicy();
    void SetFarOfCameras(float far2);
    void PlayClickSound();

private:
    // The profile and loading pages' medium rectangle; any other page closes it.
    void MediumRectangle(bool on);
    void Open(MenuPanel panel);
    void OpenWithOrbit(MenuPanel panel, const Ref<Transform>& target, float distance);
    static void ShowBalance(ScoreCounter* counter, int balance, bool firstShow);
    void OpenAddress(const std::string& address, const char* what);

    bool balancesShown_ = false;
};
