/*
 * Lets a walker beside a traffic car drive away in its twin. The trigger callbacks call Offer
 * until it succeeds once per visit, which makes this car the GameManager's snatch target and shows
 * the enter button. EnterCar then gets the twin from LoadSelectedCar, gives it this car's pose,
 * the controls and the camera, and swaps the two. The target is one slot shared between traffic
 * cars, so a car clears it only while IsTarget holds.
 */
#include "control/TrafficVehicleSnatcher.h"

#include <nlohmann/json.hpp>

#include "control/CarEnterExit.h"
#include "gameplay/GameManager.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/LoadSelected.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CarSceneManager.h"
#include "progress/PrefKeys.h"

void TrafficVehicleSnatcher::Start() {
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) return;
    if (auto* selected = gm->invPlayerContorller ? gm->invPlayerContorller->GetComponent<LoadSelectedPlayer>() : nullptr)
        player_ = selected->At(PlayerPrefs::GetInt(PrefKeys::SelectedCharacter));
    buttons_.enterBtn = gm->carEnterBtn;
    buttons_.exitBtn = gm->carExitBtn;
}

bool TrafficVehicleSnatcher::IsTarget() const {
    return GameManager::Instance && GameManager::Instance->currentTrafficVehicleToSnatch.Get() == this;
}

void TrafficVehicleSnatcher::ClearReach() {
    // IsTarget is true only when the GameManager exists, so the instance needs no second null
    // check here.
    if (IsTarget()) GameManager::Instance->currentTrafficVehicleToSnatch = Ref<Behaviour>();
}

bool TrafficVehicleSnatcher::StandingStill() const {
    const auto* body = GetComponent<Rigidbody>();
    // A car without a rigidbody counts as standing. The comparison is strict: 2.9 m/s is still
    // offered, exactly 3 is not.
    return !body || body->velocity().magnitude() < kReachSpeed;
}

void TrafficVehicleSnatcher::OnTriggerEnter(Collider& other) {
    if (!VehicleTriggerButtons::IsWalkingPlayer(other)) return;
    // Set even when the car is too fast to be offered, so OnTriggerStay can try again until it
    // slows down.
    visiting_ = true;
    offered_ = false;
    Offer();
}

void TrafficVehicleSnatcher::OnTriggerStay(Collider& other) {
    // Offered once per visit: walking on to another door makes that one the target.
    if (visiting_ && !offered_ && VehicleTriggerButtons::IsWalkingPlayer(other)) Offer();
}

void TrafficVehicleSnatcher::Offer() {
    // A car driving past is not offered; once it has stopped (or is only pulling away) it is.
    if (!StandingStill()) return;
    offered_ = true;
    Debug::Log("OnTriggerEnter Traffic " + gameObject()->name);
    if (GameManager* gm = GameManager::Instance.Get()) {
        // Overwrites any earlier target, so the car offered last is the one that gets entered.
        gm->currentTrafficVehicleToSnatch = Ref<Behaviour>(this);
        gm->currentVehicleIndex = myCarIndex;
    }
    buttons_.ShowEnter();
}

void TrafficVehicleSnatcher::OnTriggerExit(Collider& other) {
    if (!VehicleTriggerButtons::IsWalkingPlayer(other)) return;
    visiting_ = offered_ = false;
    Debug::Log("OnTriggerExit Traffic " + gameObject()->name);
    // Leaving a car the player has already walked past must not take the button of the next.
    if (!IsTarget()) return;
    buttons_.HideBoth();
    ClearReach();
}

void TrafficVehicleSnatcher::OnDisable() {
    visiting_ = offered_ = false;
    // IsTarget is tested before ClearReach empties the slot. A car switched off while merely on
    // offer takes its button away; one switched off by EnterCar leaves the buttons alone.
    if (IsTarget() && !isPlayerInCar_) buttons_.HideBoth();
    ClearReach();
}

bool TrafficVehicleSnatcher::EnterCar() {
    // Everything is checked before anything changes: a bad pairing leaves the player walking.
    GameObject* twin = LoadSelectedCar::Instance ? LoadSelectedCar::Instance->SpawnCar(myCarIndex) : nullptr;
    // A missing twin and a twin without a CarController both end up null here, so one test covers
    // both failures.
    auto* controller = twin ? twin->GetComponent<CarController>() : nullptr;
    if (!controller) {
        Debug::LogError("Traffic car " + gameObject()->name + ": no drivable car at index " +
                        std::to_string(myCarIndex) + " of the level's vehicle list; not entered");
        return false;
    }
    if (HumanSpawner::Instance && HumanSpawner::Instance->activePlayer) player_ = HumanSpawner::Instance->activePlayer;
    const Vector3 position = transform()->position();
    const Quaternion rotation = transform()->rotation();

    // The twin stays off while it is placed and wired up, and comes on only after this car has
    // been parked away, so the two are not active together in the same spot.
    twin->SetActive(false);
    twin->transform()->SetPositionAndRotation(position, rotation);
    GameManager* gm = GameManager::Instance.Get();
    if (gm) gm->currentPlayer = Ref<GameObject>(twin);
    CarSceneManager::SetActivePlayerVehicle(controller);
    CarSceneManager::Transport(controller, position, rotation);
    if (gm) {
        gm->ActivateCarControls();
        if (auto* cam = gm->carPlayerCamera ? gm->carPlayerCamera->GetComponent<CarCamera>() : nullptr)
            cam->SetTarget(twin);
        if (gm->inputModeObject) gm->inputModeObject->SetActive(false);
    }
    carController_ = Ref<CarController>(controller);
    auto* enterExit = twin->GetComponent<CarEnterExit>();
    if (enterExit) enterExit->ToggleDriver(true);
    controller->SetEnabled(true);
    if (auto* body = twin->GetComponent<Rigidbody>()) body->isKinematic = false;
    // Has to be set before this car is deactivated below, because OnDisable reads it to tell an
    // entry from a car that simply went away. OnEnable clears it when the car returns to use.
    isPlayerInCar_ = true;
    if (gm) gm->playerState = PlayerIn::DrivingCar;

    vehicleAgainstTraffic_ = Ref<GameObject>(twin);
    gameObject()->SetActive(false);
    transform()->SetPosition(kParkedAway);
    // Transform and body are moved together so the physics pose agrees with the scene pose.
    if (auto* body = GetComponent<Rigidbody>()) body->SetPosition(kParkedAway);

    twin->SetActive(true);
    // The twin is now the player's car: its body marked so, the walker carried, its exit live.
    if (enterExit) enterExit->SetPlayerInCar(true);
    buttons_.ShowExit();
    Debug::Log("Snatched " + gameObject()->name + " into " + twin->name);
    return true;
}

void TrafficVehicleSnatcher::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("myCarIndex", myCarIndex);
    t.Show("isPlayerInCar", isPlayerInCar_);
    t.Copied(dipperLights);
}
