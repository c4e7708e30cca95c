#pragma once
// The hub of a gameplay scene: switches between the walking, car, bike and tank
// control sets, serves the in-play buttons, and runs level complete and fail.
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "gameplay/ScoreCounter.h"
#include "shared/GameTypes.h"

class ControlCameraState;
class WeaponWheelSettings;

struct WeaponWheelButtons {
    Ref<GameObject> selectedCard;
    Ref<GameObject> unSelectedCard;
};

// One control set: the controller object, its camera and its on-screen canvas.
struct ControlSet {
    Ref<GameObject> controller;
    Ref<GameObject> camera;
    Ref<GameObject> canvas;
};

class GameManager : public Behaviour {
    TT_COMPONENT(GameManager)
    void ListFields(FieldTable& t) override;
    static inline Ref<GameManager> Instance;

    CurrentPlayerState currentPlayerState = CurrentPlayerState::WithoutVehicle;
    PlayerIn playerState = PlayerIn::Walking;

    Ref<GameObject> pausePanel, failPanel, completePanel, congratsPanel, objectivePanel, loadingPanel,
        adNotAvailable, firstCsSkip;
    // The complete panel's coin reward, counted up when the panel opens.
    Ref<ScoreCounter> levelRewardCounter;
    static constexpr int kLevelReward = 1500;

    Ref<GameObject> carPlayerContorller, carPlayerCamera, carUICanvas;
    Ref<GameObject> tankPlayerContorller, tankPlayerCamera, tankUICanvas;
    Ref<GameObject> bikePlayerContorller, bikePlayerCamera, bikeUICanvas;
    Ref<GameObject> invPlayerContorller, invPlayerCamera, invUICanvas;

    Ref<GameObject> carEnterBtn, bikeEnterBtn, tankEnterBtn, carExitBtn, bikeExitBtn, tankExitBtn;
    Ref<GameObject> changeHumanBtn, swimmingBtn, weaponWheelPanel;

    Ref<Text> levelNoText, levelObjectiveText;
    std::vector<std::string> levelObjectiveMini;

    std::vector<Ref<GameObject>> SelectedPlayer;
    Ref<GameObject> inputModeObject;
    std::string inputModeObjectName = "InputMode";
    Ref<Slider> bgMusicSlider, bgSfxSlider;
    std::vector<Ref<AudioListener>> audioListener;
    std::vector<Ref<GameObject>> inUseCameras;

    int currentVehicleIndex = 0;
    Ref<GameObject> currentPlayer;
    Ref<Behaviour> changeHumanObj;                 // an ICharacter
    Ref<Behaviour> currentTrafficVehicleToSnatch;  // an IVehicleInteraction
    std::vector<WeaponWheelButtons> wheelButtons;
    Ref<WeaponWheelSettings> currentPlayerWeaponWheel;  // the active character's

    Ref<AudioSource> carEnterAudio, carExitAudio, changeHumanSound, trafficHorn;
    std::vector<Ref<Camera>> characterCameras;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Control sets.
    void ActivePlayerControlsOnStart();
    void ActivatePlayerControls();
    void ActivateCarControls();
    void ActivateBikeControls();
    void ActivateTankControls();
    void DeactivatePlayerControls();
    void EnableInvPlayerCameras();
    void DisableInvPlayerCameras();
    void TurnOnPlayersWithFunc();
    void TurnOffPlayersWithFun();

    // Buttons and scene events.
    void GamePause();
    void GameResume();
    void LevelRestart();
    void GoBackHome();
    void LoadNextLevel();
    void SkipLevel();
    void LevelSkip();
    void ObjectiveReadDone();
    void SkipFirstCutscene();
    void SkipCutscene();
    void OnDisableCutSceneBtn();
    void CarEnterFuncCall();
    void CarExitFuncCall();
    void ChangeHumanFunc();
    void ResetCar();
    void OnOffHeadlights();
    void PerformOn();
    void PerformOff();
    void ToggleWeaponWheelBehaviour();
    void SelectWeapon(int index);
    void ShowAdAndSelectWeapon(int index);
    void UnArmed();
    void WeaponWheelGUIUpdate(int card);
    WeaponWheelSettings* ActiveWeaponWheel();
    void ToggleSwimmingPoolBtn(bool value);
    void PlayTrafficHorn();
    void SetFarOfCameras(float distance);
    // The one place the mode changes (the menu's mode buttons call it): 0 level mode, 1 open world.
    static void SetMode(int mode);
    void LevelComplete();
    void LevelFailed();
    void NoInternet();
    // A rewarded advert for the gameplay buttons' placement; the notice when none is watched.
    void RewardedForButton(std::function<void()> reward);
    // The pause, complete and fail panels' medium rectangle; it goes when play resumes or the scene ends.
    void MediumRectangle(bool on);

    int selectedLevel() const { return selectedLevel_; }
    int highestUnlockedLevel() const { return highestUnlockedLevel_; }
    bool isHeadLightOn() const { return isHeadLightOn_; }
    // The level is won or lost: the complete or fail sequence has begun.
    bool levelOver() const { return levelOver_; }

private:
    Routine LevelCompleteRoutine();
    Routine LevelFailRoutine();
    Routine BackToMenuAfterLastLevel();
    void CheckIfGameLevelAreCompleted();
    void CheckAndUnlockLevel();
    void PlayersOn();
    void PlayersOff();
    void WalkingCameraState(bool on);
    void SetListeners(bool on);
    void SwitchHeadlights(bool on);
    void ShowLoadingAndReload(const char* scene);
    void EnterVehicle();
    void ExitVehicle();

    int selectedLevel_ = 0;
    int highestUnlockedLevel_ = 0;
    bool isHeadLightOn_ = false;
    bool levelOver_ = false;
};
