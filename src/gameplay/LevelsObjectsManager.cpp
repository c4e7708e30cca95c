/*
 * Picks the level to play, switches on its content and carries it from the opening to its
 * completion. LevelsObjectsManager turns the listed levels off and activates the one named by the
 * stored SelectedLevel; that LevelManager then plays its opening cutscene or goes straight to
 * play. Skipping the cutscene joins the path of a level that has none. A level ends through the
 * finish trigger or the kill count, and both lead to ClosingRoutine and from there to
 * GameManager::LevelComplete.
 */
#include "gameplay/LevelsObjectsManager.h"

#include <nlohmann/json.hpp>

#include "ads/AdsCallerViaRemote.h"
#include "gameplay/GameManager.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/LoadSelected.h"
#include "gameplay/PlayerTags.h"
#include "gameplay/TimerManager.h"
#include "menus/SoundManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CarSceneManager.h"
#include "progress/PrefKeys.h"
#include "remote/FirebaseRemoteConfigHandler.h"

namespace {
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void TimerRunning(bool on) {
    if (TimerManager::Instance) TimerManager::Instance->timerRunning = on;
}

void ClearSceneHandled() {
    if (SoundManager::instance) SoundManager::instance->hasHandledSceneChange = false;
}

void ShowObjectivePanel() {
    if (GameManager::Instance) SetActive(GameManager::Instance->objectivePanel, true);
}

void SetFirstSkip(bool on) {
    if (GameManager::Instance) SetActive(GameManager::Instance->firstCsSkip, on);
}

std::string CutsceneStepName() {
    return "GA_Cutcene_Lvl_" + std::to_string(PlayerPrefs::GetInt(PrefKeys::SelectedLevel));
}
}  // namespace

// ---- registry ----------------------------------------------------------------------

void LevelsObjectsManager::Awake() {
    if (!Instance) Instance = Ref<LevelsObjectsManager>(this);
    // The debug choice replaces the stored selection already in Awake, so that the read in Start
    // sees it. It stays stored afterwards.
    if (isDebug) PlayerPrefs::SetInt(PrefKeys::SelectedLevel, levelToPlayInDebugMode);
}

void LevelsObjectsManager::Start() {
    // Has to come before the chosen level is switched on, because that level's Start reads
    // haveCutsceneLevel to choose its opening.
    ControlCutSceneViaRemote();
    for (auto& level : gameLevels)
        if (level) level->gameObject()->SetActive(false);
    const int selected = CheckSelectedLevel(static_cast<int>(gameLevels.size()));
    // -1 means the list is empty, and a valid index may still point at an empty entry. In both
    // cases no level is activated.
    if (selected < 0 || !gameLevels[selected]) {
        Debug::LogError("No level content for level index " + std::to_string(selected));
        return;
    }
    currentLevelManager = gameLevels[selected];
    currentLevelManager->gameObject()->SetActive(true);
}

int LevelsObjectsManager::CheckSelectedLevel(int levelCount) {
    const int selected = PlayerPrefs::GetInt(PrefKeys::SelectedLevel);
    if (selected >= 0 && selected < levelCount) return selected;
    if (levelCount <= 0) return -1;
    // A stale or edited choice must not leave the player in an empty level without controls.
    Debug::LogWarning("No level content for level index " + std::to_string(selected) + "; playing level 1");
    // With 5 levels a stored 7 lands here. Storing the 0 as well as returning it keeps later
    // readers of SelectedLevel on the same level as the content shown.
    PlayerPrefs::SetInt(PrefKeys::SelectedLevel, 0);
    return 0;
}

void LevelsObjectsManager::ControlCutSceneViaRemote() {
    // Only 1 plays the fly-overs; a missing or bad value starts the levels at once.
    const int enableCutScenes = FirebaseRemoteConfigHandler::ReadInt("enable_CutScenes_1").value;
    // Written in both directions: the remote value replaces whatever each level had set for
    // itself.
    for (auto& level : gameLevels)
        if (level) level->haveCutsceneLevel = enableCutScenes == 1;
}

void LevelsObjectsManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("isDebug", isDebug);
    t("levelToPlayInDebugMode", levelToPlayInDebugMode);
    t.Show("levelCount", [this] { return gameLevels.size(); });
    t.Show("currentLevel", [this] { return currentLevelManager ? currentLevelManager->gameObject()->name : ""; });
    t.Copied(gameLevels);
    t.Copied(currentLevelManager);
}

// ---- one level ---------------------------------------------------------------------

void LevelManager::Start() {
    if (haveCutsceneLevel) StartCoroutine(OpeningCutscene());
    else GoWithoutCutscene();
}

// Plays the opening as a coroutine. Everything after the wait runs only when the cutscene was
// watched to its end, because a skip stops the coroutine while it waits.
Routine LevelManager::OpeningCutscene() {
    SetActive(cutsceneParent, true);
    isCutscenePlaying = true;
    SetFirstSkip(true);
    // A countdown left running would use up play time while the player can only watch.
    TimerRunning(false);
    co_await WaitForSeconds{timerForThisCutscene};
    AdsCallerViaRemote::LogFunnel(14, CutsceneStepName());
    isCutscenePlaying = false;
    SetFirstSkip(false);
    ClearSceneHandled();
    TimerRunning(true);
    SetActive(cutsceneParent, false);
    ShowObjectivePanel();
    ShowRifleVariant();
    if (GameManager::Instance) GameManager::Instance->OnDisableCutSceneBtn();
}

// Turns the level into its rifle form: rifle and police cars appear and the gate goes. The early
// return leaves these objects as the scene placed them in a level without a rifle.
void LevelManager::ShowRifleVariant() {
    if (!isRifleInLevel) return;
    SetActive(rifleObject, true);
    SetActive(policeCars, true);
    SetActive(gateInLevel5, false);
}

// Serves levels without an opening as well as skipped ones. For a skip it also has to undo what
// OpeningCutscene switched on (skip button, cutscene objects and flag), since the stopped
// coroutine no longer gets to its own clean-up.
void LevelManager::GoWithoutCutscene() {
    ShowObjectivePanel();
    CallForPropsAndPositionsEnable();
    SetFirstSkip(false);
    SetActive(cutsceneParent, false);
    isCutscenePlaying = false;
    ShowRifleVariant();
}

void LevelManager::OnSkipCutsceneButtonClicked() {
    // With no cutscene running a click must do nothing; it would otherwise put the player and the
    // car back at their start points in the middle of play.
    if (!isCutscenePlaying) return;
    AdsCallerViaRemote::LogFunnel(14, CutsceneStepName(), ProgressionStatus::Undefined);
    // Without this the waiting OpeningCutscene would wake up later and run its ending during play,
    // showing the objective panel again.
    StopAllCoroutines();
    GoWithoutCutscene();
    if (SoundManager::instance) SoundManager::instance->PlayBGSoundBasedOnScene();
    Debug::Log("Cutscene skipped by player.");
}

// Puts the player into the level. The chosen character and car are looked up first, because
// LoadHumanCharacter and LoadPlayerCar work on invPlayer_ and carPlayer_; the arrows and finish
// point follow, and controls and countdown come last, once everything is in place.
void LevelManager::CallForPropsAndPositionsEnable() {
    onCutSceneComplete.Invoke();
    if (GameManager* gm = GameManager::Instance.Get()) {
        // An index outside its list yields a null object, which the placing steps below then skip.
        int character = PlayerPrefs::GetInt(PrefKeys::SelectedCharacter);
        int car = PlayerPrefs::GetInt(PrefKeys::SelectedCar);
        if (gm->invPlayerContorller)
            if (auto* players = gm->invPlayerContorller->GetComponent<LoadSelectedPlayer>())
                invPlayer_ = players->At(character);
        if (gm->carPlayerContorller)
            if (auto* cars = gm->carPlayerContorller->GetComponent<LoadSelectedCar>())
                carPlayer_ = Ref<GameObject>(cars->SpawnCar(car));
    }
    LoadHumanCharacter();
    LoadPlayerCar();
    SetActive(helperArrows, true);
    if (levelCompleteTriggerPoint) {
        Debug::Log("lvl comp point  + " + levelCompleteTriggerPoint->name);
        levelCompleteTriggerPoint->SetActive(true);
    }
    if (GameManager* gm = GameManager::Instance.Get()) {
        // Comes after the placing, so a car that was hidden until now first appears at its start
        // point.
        SetActive(gm->carPlayerContorller, true);
        gm->ActivePlayerControlsOnStart();
    }
    TimerRunning(true);
}

// Spawning and placing don't depend on each other: without a spawner invPlayer_ is still moved,
// and without a start point it stays where it is while the spawner still runs.
void LevelManager::LoadHumanCharacter() {
    if (!needHumanInThisLevel) return;
    if (HumanSpawner::Instance) HumanSpawner::Instance->SpawnCharacterForLevelMode();
    if (invPlayer_ && invPlayerPos)
        invPlayer_->transform()->SetPositionAndRotation(invPlayerPos->position(), invPlayerPos->rotation());
}

void LevelManager::LoadPlayerCar() {
    // A car that isn't needed, wasn't found or has no start point is left where it stands.
    if (!needCarInThisLevel || !carPlayer_ || !carPlayerPos) return;
    PlaceAtRest(*carPlayer_, carPlayerPos->position(), carPlayerPos->rotation());
}

void LevelManager::CheckKillsOnDead() {
    // A level without shooting has nothing to count: 0 kills would equal its 0 required.
    if (!isShootingInLvl) return;
    totalkilledEnemies_++;
    // Equality rather than "at least" schedules the ending a single time. With 3 kills required,
    // the third one matches, and a fourth makes 4 and passes by.
    if (totalkilledEnemies_ == haveToKillEnemies) {
        // The callback runs 3 seconds later, when this level may be gone, so it tests a Ref
        // instead of using a raw "this".
        Ref<LevelManager> self(this);
        Invoke("AllKilled", 3, [self] {
            if (self) self->AllKilled();
        });
    }
}

// Ends a shooting level through the same ClosingRoutine as the finish trigger, and in addition has
// GameManager turn the players off.
void LevelManager::AllKilled() {
    StartCoroutine(ClosingRoutine());
    if (GameManager::Instance) GameManager::Instance->TurnOffPlayersWithFun();
}

void LevelManager::ShowCutsceneAfterLevel() { StartCoroutine(ClosingRoutine()); }

// Without a closing cutscene this goes to LevelComplete with no wait. With one, controls and
// countdown are stopped first, and LevelComplete follows after timerForSecondCutscene seconds.
Routine LevelManager::ClosingRoutine() {
    if (have2ndCutsceneLevel) {
        if (GameManager::Instance) GameManager::Instance->DeactivatePlayerControls();
        TimerRunning(false);
        isCutscenePlaying = true;
        ClearSceneHandled();
        SetActive(secondCutsceneParent, true);
        SetActive(levelCompleteTriggerPoint, false);
        co_await WaitForSeconds{timerForSecondCutscene};
        isCutscenePlaying = false;
        ClearSceneHandled();
        SetActive(secondCutsceneParent, false);
    }
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

void LevelManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("isCutscenePlaying", isCutscenePlaying);
    t("haveCutsceneLevel", haveCutsceneLevel);
    t("have2ndCutsceneLevel", have2ndCutsceneLevel);
    t("haveToKillEnemies", haveToKillEnemies);
    t.Show("totalkilledEnemies", totalkilledEnemies_);
    t("needHumanInThisLevel", needHumanInThisLevel);
    t.Copied(invPlayerPos);
    t.Copied(carPlayerPos);
    t.Copied(needCarInThisLevel);
    t.Copied(cutsceneParent);
    t.Copied(timerForThisCutscene);
    t.Copied(secondCutsceneParent);
    t.Copied(timerForSecondCutscene);
    t.Copied(helperArrows);
    t.Copied(levelCompleteTriggerPoint);
    t.Copied(isShootingInLvl);
    t.Copied(isRifleInLevel);
    t.Copied(rifleObject);
    t.Copied(policeCars);
    t.Copied(gateInLevel5);
    t.Copied(onCutSceneComplete);
}

// ---- completion trigger ----------------------------------------------------------------

void LevelCompleteTrigger::OnTriggerEnter(Collider& other) {
    if (isDone_ || !IsPlayerCollider(other)) return;
    // Set at the first contact: a vehicle with several colliders can enter several times, and each
    // entry would start another ClosingRoutine.
    isDone_ = true;
    Debug::Log("Level Complete Called");
    // A player on foot has no CarController, so the stop applies only to a vehicle; the level ends
    // either way.
    if (GameManager::Instance && GameManager::Instance->currentPlayer)
        if (auto* car = GameManager::Instance->currentPlayer->GetComponent<CarController>())
            CarSceneManager::StopCarWithin(car, 2);
    if (LevelsObjectsManager::Instance && LevelsObjectsManager::Instance->currentLevelManager)
        LevelsObjectsManager::Instance->currentLevelManager->ShowCutsceneAfterLevel();
}
