/*
 * Coordinates play: which control set is live, entering and leaving vehicles, headlights, the
 * weapon wheel, pausing, and how a level ends. Control switches turn groups of cameras, canvases
 * and controllers on or off. Vehicle changes go through a screen fade whose callback does the
 * work, and button adverts either run beside the action or gate it through RewardedForButton.
 * Level progress lives in the preferences; Start copies the selected and highest levels into
 * members, and the completion and skip paths compare those copies.
 */
#include "gameplay/GameManager.h"

#include <nlohmann/json.hpp>

#include "ads/AdsCallerViaRemote.h"
#include "boot/ScreenFader.h"
#include "cameras/ControlCameraState.h"
#include "control/VehicleComponents.h"
#include "control/WeaponWheelSettings.h"
#include "gameplay/GameMode.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/LevelsObjectsManager.h"
#include "gameplay/LoadSelected.h"
#include "gameplay/TimerManager.h"
#include "menus/SoundManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Screen.h"
#include "platform/vehicles/CarController.h"
#include "progress/PrefKeys.h"
#include "shared/Interfaces.h"

namespace {
// Null references are skipped, so a scene may leave objects unset and the control switches below
// can still list them all.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Click() {
    if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
}

void BackgroundSounds(bool on) {
    if (!SoundManager::instance) return;
    if (on) SoundManager::instance->PlayBgSounds();
    else SoundManager::instance->StopBgSounds();
}

void Play(const Ref<AudioSource>& source) {
    if (source) source->Play();
}

void Interstitial(const char* placement) {
    if (AdsCallerViaRemote::Instance) AdsCallerViaRemote::Instance->ShowInterstitialViaRemoteCheck(placement);
}
}  // namespace

void GameManager::Awake() {
    if (!Instance) Instance = Ref<GameManager>(this);
}

void GameManager::Start() {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    // Pausing sets the time scale to 0, so a fresh scene puts it back to 1.
    Time::timeScale = 1;
    selectedLevel_ = PlayerPrefs::GetInt(PrefKeys::SelectedLevel);
    highestUnlockedLevel_ = PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel);
    int level = PlayerPrefs::GetInt(PrefKeys::SelectedLevel);
    // Level indices count from 0 but the label from 1, so index 4 shows as 5; widening to 64 bits
    // first keeps the largest int from overflowing.
    if (GameMode::Current() == Modes::LevelMode && levelNoText) levelNoText->text = std::to_string(int64_t{level} + 1);
    if (levelObjectiveText && level >= 0 && level < static_cast<int>(levelObjectiveMini.size()))
        levelObjectiveText->text = levelObjectiveMini[level];
    // In open world the player is the spawner's active character; in level mode currentPlayer is
    // not set here.
    if (GameMode::Current() == Modes::OpenWorld && HumanSpawner::Instance)
        currentPlayer = HumanSpawner::Instance->activePlayer;
    if (SoundManager::instance) {
        SoundManager::instance->PlayBGSoundBasedOnScene();
        SoundManager::instance->PlayBgSounds();
    }
    // Pausing and both level endings switch the listeners off, so they go on again here.
    SetListeners(true);
}

void GameManager::Update() {
    // The search by name repeats each frame until it finds an object.
    if (!inputModeObject) inputModeObject = Ref<GameObject>(GameObject::Find(inputModeObjectName));
}

// ---- control sets ----------------------------------------------------------------

void GameManager::PlayersOff() {
    for (auto& p : SelectedPlayer) SetActive(p, false);
}

// Clears the whole set first so that the stored choice ends up as the one active character; an
// index outside the list leaves all of them off.
void GameManager::PlayersOn() {
    PlayersOff();
    int i = PlayerPrefs::GetInt(PrefKeys::SelectedCharacter);
    if (i >= 0 && i < static_cast<int>(SelectedPlayer.size())) SetActive(SelectedPlayer[i], true);
}

void GameManager::WalkingCameraState(bool on) {
    if (!invPlayerCamera) return;
    if (auto* state = invPlayerCamera->GetComponent<ControlCameraState>()) state->ToggleInvCamera(on);
}

void GameManager::SetListeners(bool on) {
    for (auto& l : audioListener)
        if (l) l->SetEnabled(on);
}

// With a spawner, its active camera is switched on and inUseCameras is left alone.
// DisableInvPlayerCameras has no such shortcut and goes through the list in both cases.
void GameManager::EnableInvPlayerCameras() {
    if (HumanSpawner::Instance) {
        SetActive(HumanSpawner::Instance->activePlayerCamera, true);
        return;
    }
    for (auto& cam : inUseCameras)
        if (cam)
            if (auto* state = cam->GetComponent<ControlCameraState>()) state->ToggleInvCamera(true);
}

void GameManager::DisableInvPlayerCameras() {
    for (auto& cam : inUseCameras)
        if (cam)
            if (auto* state = cam->GetComponent<ControlCameraState>()) state->ToggleInvCamera(false);
}

void GameManager::TurnOnPlayersWithFunc() { PlayersOn(); }
void GameManager::TurnOffPlayersWithFun() { PlayersOff(); }

// Switches on the walking set without touching the vehicle sets; ActivatePlayerControls is the one
// that also puts vehicle cameras and canvases away.
void GameManager::ActivePlayerControlsOnStart() {
    currentPlayerState = CurrentPlayerState::WithoutVehicle;
    EnableInvPlayerCameras();
    SetActive(invPlayerContorller, true);
    PlayersOn();
    WalkingCameraState(true);
    SetActive(invPlayerCamera, true);
    SetActive(invUICanvas, true);
}

// Returns to walking from car, tank or bike: all three vehicle cameras and canvases go off, so the
// caller need not say which was in use. The vehicle controllers go on, which undoes
// DeactivatePlayerControls for the car and bike.
void GameManager::ActivatePlayerControls() {
    currentPlayerState = CurrentPlayerState::WithoutVehicle;
    SetActive(invPlayerContorller, true);
    PlayersOn();
    EnableInvPlayerCameras();
    WalkingCameraState(true);
    SetActive(invUICanvas, true);
    SetActive(carPlayerContorller, true);
    SetActive(carPlayerCamera, false);
    SetActive(carUICanvas, false);
    SetActive(tankPlayerContorller, true);
    SetActive(tankPlayerCamera, false);
    SetActive(tankUICanvas, false);
    SetActive(bikePlayerContorller, true);
    SetActive(bikePlayerCamera, false);
    SetActive(bikeUICanvas, false);
}

void GameManager::ActivateCarControls() {
    currentPlayerState = CurrentPlayerState::InVehicle;
    DisableInvPlayerCameras();
    SetActive(carPlayerContorller, true);
    SetActive(carPlayerCamera, true);
    SetActive(carUICanvas, true);
    SetActive(invPlayerContorller, false);
    PlayersOff();
    SetActive(invUICanvas, false);
}

void GameManager::ActivateTankControls() {
    currentPlayerState = CurrentPlayerState::InVehicle;
    DisableInvPlayerCameras();
    SetActive(tankPlayerCamera, true);
    SetActive(tankUICanvas, true);
    SetActive(invPlayerContorller, false);
    PlayersOff();
    WalkingCameraState(false);
    SetActive(invUICanvas, false);
}

void GameManager::ActivateBikeControls() {
    currentPlayerState = CurrentPlayerState::InVehicle;
    DisableInvPlayerCameras();
    SetActive(bikePlayerCamera, true);
    SetActive(bikeUICanvas, true);
    SetActive(invPlayerContorller, false);
    PlayersOff();
    WalkingCameraState(false);
    SetActive(invUICanvas, false);
}

// Both level endings call this before their wait, so walking, car and bike controls are gone while
// the result panel is pending. currentPlayerState keeps its value.
void GameManager::DeactivatePlayerControls() {
    SetActive(invPlayerContorller, false);
    WalkingCameraState(false);
    SetActive(invUICanvas, false);
    SetActive(carPlayerContorller, false);
    SetActive(carPlayerCamera, false);
    SetActive(bikeUICanvas, false);
    SetActive(bikePlayerContorller, false);
    SetActive(bikePlayerCamera, false);
    SetActive(carUICanvas, false);
    SetActive(carExitBtn, false);
}

// ---- entering and leaving vehicles ---------------------------------------------------

void GameManager::EnterVehicle() {
    // A traffic vehicle marked for taking wins over the player's own. A dynamic_cast of a null
    // pointer gives null, so an unset reference falls through to the selected car.
    if (auto* traffic = dynamic_cast<IVehicleInteraction*>(currentTrafficVehicleToSnatch.Get())) {
        traffic->EnterInVehicle();
        return;
    }
    if (!LoadSelectedCar::Instance) return;
    if (auto* v = FindInterface<IVehicleInteraction>(LoadSelectedCar::Instance->SpawnCar(currentVehicleIndex)))
        v->EnterInVehicle();
}

// Finds the vehicle through currentVehicleIndex, as EnterVehicle does for the selected car, so the
// index must not change between the two.
void GameManager::ExitVehicle() {
    Play(carExitAudio);
    if (!LoadSelectedCar::Instance) return;
    if (auto* v = FindInterface<IVehicleInteraction>(LoadSelectedCar::Instance->SpawnCar(currentVehicleIndex)))
        v->ExitFromVehicle();
}

void GameManager::CarEnterFuncCall() {
    Debug::Log("CarEnterFuncCall");
    Ref<GameManager> self(this);
    // The advert does not hold the entry back.
    if (AdsCallerViaRemote::Instance)
        AdsCallerViaRemote::Instance->ShowRewardedORInterstitialViaRemote("rewarded_on_vehicle_change",
                                                                          "inter_ad_on_vehicle_change", nullptr, [self] {
                                                                              if (self) self->NoInternet();
                                                                          });
    Play(carEnterAudio);
    // With a fader the entry happens inside its callback; without one it happens at once. The
    // lambda checks self because the manager may be gone by the time the fade calls back.
    if (ScreenFader::instance)
        ScreenFader::instance->FadeInOut(0.4f, 0, [self] { if (self) self->EnterVehicle(); }, nullptr, nullptr,
                                         Ease::Linear);
    else EnterVehicle();
}

// Same pattern as entering, without an advert; the exit sound is played by ExitVehicle rather than
// here.
void GameManager::CarExitFuncCall() {
    Ref<GameManager> self(this);
    if (ScreenFader::instance)
        ScreenFader::instance->FadeInOut(0.8f, 0.1f, [self] { if (self) self->ExitVehicle(); }, nullptr, nullptr,
                                         Ease::Linear);
    else ExitVehicle();
}

void GameManager::ResetCar() {
    // The car controller's own body: a child body (a wheel, a passenger) must not be lifted alone.
    auto* car = currentPlayer ? currentPlayer->GetComponent<CarController>() : nullptr;
    auto* body = car ? car->GetComponent<Rigidbody>() : nullptr;
    if (!body) return;
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    // A kinematic body ignores forces, so the car hangs three metres up, level, until the delayed
    // call hands it back to physics after 0.8 s. The velocities are cleared first, so the old
    // motion does not carry on.
    body->isKinematic = true;
    Transform* t = body->transform();
    t->SetRotation(Quaternion::identity());
    t->SetPosition(t->position() + Vector3(0, 3, 0));
    Ref<Rigidbody> held(body);
    // The Ref is tested in the callback since the car may be gone by then.
    Tweens::DelayedCall(0.8f, [held] { if (held) held->isKinematic = false; }, true);
}

void GameManager::ChangeHumanFunc() {
    // The advert goes with the change; the change does not wait for it.
    if (AdsCallerViaRemote::Instance) {
        Ref<GameManager> self(this);
        AdsCallerViaRemote::Instance->ShowRewardedAdViaRemoteCheck("rewarded_on_gp_btns_enable_1", nullptr, [self] {
            if (self) self->NoInternet();
        });
    }
    // The cast gives null when changeHumanObj is unset or is no ICharacter; the sound below plays
    // either way.
    if (auto* station = dynamic_cast<ICharacter*>(changeHumanObj.Get())) {
        station->SpawnCharacterAtPlaceOfCurrentCharacter();
        WalkingCameraState(true);  // the new character's camera takes over
    }
    Play(changeHumanSound);
}

// ---- headlights -------------------------------------------------------------------

void GameManager::OnOffHeadlights() {
    // The flag follows the button, not a lamp: it flips even when no vehicle is found to switch.
    // DayNightSwitcher reads it to decide whether a toggle is due.
    bool wasOn = isHeadLightOn_;
    isHeadLightOn_ = !isHeadLightOn_;
    if (wasOn) PerformOff();
    else PerformOn();
}

void GameManager::PerformOn() {
    Debug::Log("Performing ON actions");
    Debug::Log(GameMode::Current() == Modes::OpenWorld ? "OpenWorld Mode" : "Level Mode");
    SwitchHeadlights(true);
}

void GameManager::PerformOff() {
    Debug::Log("Performing OFF actions");
    SwitchHeadlights(false);
}

// The player's vehicle, and in level mode also the level's "SelectedCar" vehicle.
void GameManager::SwitchHeadlights(bool on) {
    auto lamps = [on](GameObject* vehicle) {
        if (auto* parts = vehicle ? vehicle->GetComponentInChildren<VehicleComponents>(true) : nullptr)
            parts->SetHeadLights(on);
    };
    lamps(currentPlayer.Get());
    if (GameMode::Current() != Modes::OpenWorld && LoadSelectedCar::Instance)
        lamps(LoadSelectedCar::Instance->SpawnCar(PlayerPrefs::GetInt(PrefKeys::SelectedCar)));
}

// ---- weapon wheel -----------------------------------------------------------------

void GameManager::ToggleWeaponWheelBehaviour() {
    if (weaponWheelPanel) weaponWheelPanel->SetActive(!weaponWheelPanel->activeSelf());
}

// The wheel of the character in play; at the start every character shows once before the
// spare ones are hidden, so the last one enabled may not be the one walking.
WeaponWheelSettings* GameManager::ActiveWeaponWheel() {
    // The stored wheel is used while it is enabled. Otherwise the current player's wheel replaces
    // it, and if that one is missing or disabled too, the old reference is returned, which may be
    // null, so callers have to test it.
    if (currentPlayerWeaponWheel && currentPlayerWeaponWheel->isActiveAndEnabled()) return currentPlayerWeaponWheel.Get();
    auto* wheel = currentPlayer ? currentPlayer->GetComponent<WeaponWheelSettings>() : nullptr;
    if (wheel && wheel->isActiveAndEnabled()) currentPlayerWeaponWheel = Ref<WeaponWheelSettings>(wheel);
    return currentPlayerWeaponWheel.Get();
}

void GameManager::SelectWeapon(int index) {
    WeaponWheelSettings* wheel = ActiveWeaponWheel();
    // The bounds need a wheel to check against. With none, the pick still moves the highlight:
    // index 2 lights card 3, because card 0 stands for empty hands.
    if (wheel && (index < 0 || index >= static_cast<int>(wheel->weaponsCollectAble.size()))) {
        Debug::LogWarning("Weapon wheel: no weapon " + std::to_string(index) + "; the pick is ignored");
        return;
    }
    if (wheel) wheel->OnCollectWeapon(index);
    WeaponWheelGUIUpdate(index + 1);
}

// The index is captured by value, so the weapon drawn is the one whose button was pressed, however
// late the reward comes.
void GameManager::ShowAdAndSelectWeapon(int index) {
    Ref<GameManager> self(this);
    RewardedForButton([self, index] {
        if (self) self->SelectWeapon(index);
    });
}

// Gates an action behind an advert: reward is handed to the advert caller and is not run here.
// Without a caller the player sees the notice from NoInternet instead.
void GameManager::RewardedForButton(std::function<void()> reward) {
    if (!AdsCallerViaRemote::Instance) {
        NoInternet();
        return;
    }
    Ref<GameManager> self(this);
    AdsCallerViaRemote::Instance->ShowRewardedAdViaRemoteCheck("rewarded_on_gp_btns_enable_1", std::move(reward), [self] {
        if (self) self->NoInternet();
    });
}

void GameManager::UnArmed() {
    if (WeaponWheelSettings* wheel = ActiveWeaponWheel()) wheel->UnArmed();
    // Card 0 is lit even with no wheel found, which keeps the panel in step with empty hands.
    WeaponWheelGUIUpdate(0);
    // Hands empty: the walker stops facing the camera's way.
    if (auto* state = invPlayerCamera ? invPlayerCamera->GetComponent<ControlCameraState>() : nullptr) state->SetCameraState();
}

// Lights one card and dims the rest: card 2 of five leaves 0, 1, 3 and 4 unselected. A card
// outside the list lights none, so no bounds check is needed.
void GameManager::WeaponWheelGUIUpdate(int card) {
    for (int i = 0; i < static_cast<int>(wheelButtons.size()); ++i) {
        SetActive(wheelButtons[i].selectedCard, i == card);
        SetActive(wheelButtons[i].unSelectedCard, i != card);
    }
}

void GameManager::ToggleSwimmingPoolBtn(bool value) {
    // Hiding needs no spawner, because a false value ends the test at once; showing also requires
    // the active player to be swimming.
    bool swimming = value && HumanSpawner::Instance && HumanSpawner::Instance->ActivePlayerIsSwimming();
    SetActive(swimmingBtn, swimming);
}

// ---- other buttons ----------------------------------------------------------------

void GameManager::ObjectiveReadDone() {
    Click();
    SetActive(objectivePanel, false);
    // Closing the panel is what triggers CallForPropsAndPositionsEnable; without a current level
    // manager, only the panel closes.
    if (LevelsObjectsManager::Instance && LevelsObjectsManager::Instance->currentLevelManager)
        LevelsObjectsManager::Instance->currentLevelManager->CallForPropsAndPositionsEnable();
}

void GameManager::NoInternet() { SetActive(adNotAvailable, true); }

void GameManager::PlayTrafficHorn() { Play(trafficHorn); }

void GameManager::SetFarOfCameras(float distance) {
    for (auto& c : characterCameras)
        if (c) c->farClipPlane = distance;
}

// Takes 1 for open world and 0 for level mode; another value changes nothing. The mode set here
// later decides which scene LevelRestart loads and which vehicles SwitchHeadlights reaches.
void GameManager::SetMode(int mode) {
    if (mode == 1) {
        GameMode::SetCurrent(Modes::OpenWorld);
        AdsCallerViaRemote::LogFunnel(12, "OpenWorld_Mode_GA");
    } else if (mode == 0) {
        GameMode::SetCurrent(Modes::LevelMode);
        AdsCallerViaRemote::LogFunnel(11, "Level_Mode_GA");
    }
}

// ---- pause and leaving --------------------------------------------------------------

void GameManager::GamePause() {
    Click();
    BackgroundSounds(false);
    SetListeners(false);
    if (!LevelsObjectsManager::Instance && TimerManager::Instance) TimerManager::Instance->timerRunning = false;
    SetActive(pausePanel, true);
    MediumRectangle(true);
    // Whatever runs on scaled time stops here; GameResume, or ShowLoadingAndReload when leaving,
    // must put the scale back to 1.
    Time::timeScale = 0;
}

void GameManager::GameResume() {
    BackgroundSounds(true);
    SetListeners(true);
    Click();
    Time::timeScale = 1;
    if (TimerManager::Instance) TimerManager::Instance->timerRunning = true;
    SetActive(pausePanel, false);
    MediumRectangle(false);
    // The advert comes after play has been restored, so the game state does not depend on it.
    Interstitial("game_play_resume_btn_ad");
}

void GameManager::MediumRectangle(bool on) {
    if (!AdsCallerViaRemote::Instance) return;
    if (on) AdsCallerViaRemote::Instance->ShowMrecBannerViaRemote("mrec_banner_ad_enable_1");
    else AdsCallerViaRemote::Instance->HideMrecBanner();
}

// The pause and result panels show the rectangle; hiding it here keeps it from outliving the
// manager, as when a restart leaves a panel open.
void GameManager::OnDestroy() { MediumRectangle(false); }

// Undoes the pause before loading: background sounds come back and time runs again, since
// GamePause may have stopped both.
void GameManager::ShowLoadingAndReload(const char* scene) {
    Click();
    BackgroundSounds(true);
    Time::timeScale = 1;
    SetActive(loadingPanel, true);
    SceneManager::LoadScene(scene);
}

void GameManager::LevelRestart() {
    Interstitial("game_play_restart_btn_ad");
    ShowLoadingAndReload(GameMode::Current() == Modes::OpenWorld ? "OpenWorld" : "Gameplay");
}

void GameManager::GoBackHome() {
    Interstitial("game_play_home_btn_ad");
    ShowLoadingAndReload("MainMenu");
}

void GameManager::LoadNextLevel() {
    Click();
    Interstitial("lvl_comp_nxt_btn_ad");
    // A stored index outside the level list (a hand-edited file) has no next level to raise to.
    const int level = PlayerPrefs::GetInt(PrefKeys::SelectedLevel);
    const int count = LevelsObjectsManager::Instance
                          ? static_cast<int>(LevelsObjectsManager::Instance->gameLevels.size())
                          : static_cast<int>(levelObjectiveMini.size());
    // With five levels the last index is 4, so level 4 returns to the menu, while level 3 stores 4
    // and reloads Gameplay. The stored index is left unchanged when there is no next level. An
    // empty list also ends here, as count - 1 is then -1.
    if (level < 0 || level >= count - 1) {
        Debug::LogWarning("No level after level index " + std::to_string(level) + "; back to the menu");
        SceneManager::LoadScene("MainMenu");
        return;
    }
    PlayerPrefs::SetInt(PrefKeys::SelectedLevel, level + 1);
    SceneManager::LoadScene("Gameplay");
}

void GameManager::SkipLevel() {
    Ref<GameManager> self(this);
    RewardedForButton([self] {
        if (self) self->LevelSkip();
    });
}

// Runs as the reward of SkipLevel. The highest unlocked level goes up when the player is on the
// newest one: with both at 2 it becomes 3, while skipping a replayed level 1 leaves it at 2.
void GameManager::LevelSkip() {
    CheckIfGameLevelAreCompleted();
    if (selectedLevel_ == highestUnlockedLevel_) {
        PlayerPrefs::AddInt(PrefKeys::HighestUnlockedLevel, 1);
        const int h = PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel);
        Debug::Log("Level Skiped! Highest Unlocked Level " + std::to_string(h));
    }
    // The last level has no next one: the check above already heads back to the menu.
    if (selectedLevel_ < 4) LoadNextLevel();
}

void GameManager::CheckIfGameLevelAreCompleted() {
    if (selectedLevel_ >= 4) StartCoroutine(BackToMenuAfterLastLevel());
}

// The selected level is stored as 0 ahead of the one-second wait, so the menu scene finds it
// already reset.
Routine GameManager::BackToMenuAfterLastLevel() {
    PlayerPrefs::SetInt(PrefKeys::SelectedLevel, 0);
    co_await WaitForSeconds{1};
    SceneManager::LoadScene("MainMenu");
}

// ---- cutscenes ------------------------------------------------------------------------

// The skip goes with a rewarded advert; the skip itself never waits for it.
void GameManager::SkipFirstCutscene() {
    if (AdsCallerViaRemote::Instance)
        AdsCallerViaRemote::Instance->ShowRewardedAdViaRemoteCheck("cutscene_skip_btn_ad_enable_1", nullptr, nullptr);
    SkipCutscene();
}

void GameManager::SkipCutscene() {
    // Does nothing unless a cutscene is playing, so a late press of the button is ignored.
    if (LevelsObjectsManager::Instance && LevelsObjectsManager::Instance->currentLevelManager &&
        LevelsObjectsManager::Instance->currentLevelManager->isCutscenePlaying)
        LevelsObjectsManager::Instance->currentLevelManager->OnSkipCutsceneButtonClicked();
}

void GameManager::OnDisableCutSceneBtn() { Interstitial("ad_after_cutscene_end"); }

// ---- level complete and fail ------------------------------------------------------------

void GameManager::LevelComplete() { StartCoroutine(LevelCompleteRoutine()); }

void GameManager::LevelFailed() { StartCoroutine(LevelFailRoutine()); }

// Pays the coins on each completion, replays included, while the unlock needs selectedLevel_ to
// equal highestUnlockedLevel_. Both are the copies taken in Start, so raising the stored value
// does not change the comparison until the next load.
void GameManager::CheckAndUnlockLevel() {
    PlayerPrefs::AddInt(PrefKeys::Coins, kLevelReward);
    CheckIfGameLevelAreCompleted();
    if (selectedLevel_ == highestUnlockedLevel_) {
        PlayerPrefs::AddInt(PrefKeys::HighestUnlockedLevel, 1);
        const int h = PlayerPrefs::GetInt(PrefKeys::HighestUnlockedLevel);
        Debug::Log("Level Skiped! Highest Unlocked Level " + std::to_string(h));
    }
}

Routine GameManager::LevelCompleteRoutine() {
    levelOver_ = true;
    DeactivatePlayerControls();
    SetActive(congratsPanel, true);
    co_await WaitForSeconds{3};
    if (TimerManager::Instance) TimerManager::Instance->CheckLevelCompleteTime();
    if (SoundManager::instance) SoundManager::instance->PlayWinSound();
    BackgroundSounds(false);
    SetListeners(false);
    SetActive(congratsPanel, false);
    SetActive(completePanel, true);
    if (levelRewardCounter) {
        levelRewardCounter->ShowScore(0);
        // The counter displays the reward; the coins themselves are added by CheckAndUnlockLevel
        // below.
        levelRewardCounter->SetScore(kLevelReward);
    }
    AdsCallerViaRemote::LogFunnel(15, "GA_lvl_" + std::to_string(selectedLevel_));
    // On the last level this also starts BackToMenuAfterLastLevel, so the menu loads about a
    // second after the panel appears.
    CheckAndUnlockLevel();
    // The rectangle first, so that it comes back when the interstitial closes.
    MediumRectangle(true);
    Interstitial("compl_panel_ad");
}

// Same shape as completion with a two-second wait, but nothing is written to the preferences here,
// so coins and unlocked levels stay as they were.
Routine GameManager::LevelFailRoutine() {
    levelOver_ = true;
    DeactivatePlayerControls();
    co_await WaitForSeconds{2};
    BackgroundSounds(false);
    SetListeners(false);
    if (SoundManager::instance) SoundManager::instance->PlayFailSound();
    SetActive(failPanel, true);
    AdsCallerViaRemote::LogFunnel(15, "GA_lvl_" + std::to_string(selectedLevel_), ProgressionStatus::Fail);
    // The rectangle first, so that it comes back when the interstitial closes.
    MediumRectangle(true);
    Interstitial("fail_panel_ad");
}

void GameManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("currentPlayerState", [this] { return static_cast<int>(currentPlayerState); });
    t.Show("playerState", [this] { return static_cast<int>(playerState); });
    t.Show("selectedLevel", selectedLevel_);
    t.Show("highestUnlockedLevel", highestUnlockedLevel_);
    t.Show("isHeadLightOn", isHeadLightOn_);
    t("currentVehicleIndex", currentVehicleIndex);
    // An unset player gives an empty name rather than a null dereference.
    t.Show("currentPlayer", [this] { return currentPlayer ? currentPlayer->name : ""; });
    t.Copied(currentPlayerState);
    t.Copied(playerState);
    t.Copied(pausePanel);
    t.Copied(failPanel);
    t.Copied(completePanel);
    t.Copied(congratsPanel);
    t.Copied(objectivePanel);
    t.Copied(loadingPanel);
    t.Copied(adNotAvailable);
    t.Copied(firstCsSkip);
    t.Copied(levelRewardCounter);
    t.Copied(carPlayerContorller);
    t.Copied(carPlayerCamera);
    t.Copied(carUICanvas);
    t.Copied(tankPlayerContorller);
    t.Copied(tankPlayerCamera);
    t.Copied(tankUICanvas);
    t.Copied(bikePlayerContorller);
    t.Copied(bikePlayerCamera);
    t.Copied(bikeUICanvas);
    t.Copied(invPlayerContorller);
    t.Copied(invPlayerCamera);
    t.Copied(invUICanvas);
    t.Copied(carEnterBtn);
    t.Copied(bikeEnterBtn);
    t.Copied(tankEnterBtn);
    t.Copied(carExitBtn);
    t.Copied(bikeExitBtn);
    t.Copied(tankExitBtn);
    t.Copied(changeHumanBtn);
    t.Copied(swimmingBtn);
    t.Copied(weaponWheelPanel);
    t.Copied(levelNoText);
    t.Copied(levelObjectiveText);
    t.Copied(levelObjectiveMini);
    t.Copied(SelectedPlayer);
    t.Copied(inputModeObject);
    t.Copied(inputModeObjectName);
    t.Copied(bgMusicSlider);
    t.Copied(bgSfxSlider);
    t.Copied(audioListener);
    t.Copied(inUseCameras);
    t.Copied(currentPlayer);
    t.Copied(changeHumanObj);
    t.Copied(currentTrafficVehicleToSnatch);
    t.Copied(wheelButtons);
    t.Copied(currentPlayerWeaponWheel);
    t.Copied(carEnterAudio);
    t.Copied(carExitAudio);
    t.Copied(changeHumanSound);
    t.Copied(trafficHorn);
    t.Copied(characterCameras);
}
