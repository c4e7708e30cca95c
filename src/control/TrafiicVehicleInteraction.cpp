#include "control/TrafiicVehicleInteraction.h"

#include <nlohmann/json.hpp>

#include "control/CarEnterExit.h"
#include "control/EngineStartController.h"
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
#include "world/PathFollowerWithOffset.h"
#include "world/TransformCarControllerWithPathFollower.h"

namespace {
// What drives the twin: its wheeled controller, or the path follower the player steers.
Behaviour* ControllerOf(GameObject* twin) {
    if (!twin) return nullptr;
    if (auto* car = twin->GetComponent<CarController>()) return car;
    if (auto* path = twin->GetComponent<PathFollowerWithOffset>()) return path;
    return twin->GetComponent<TransformCarControllerWithPathFollower>();
}

void KillEngine(Behaviour* controller) {
    if (auto* car = dynamic_cast<CarController*>(controller)) car->KillEngine();
    else if (auto* path = dynamic_cast<PathFollowerWithOffset*>(controller)) path->KillEngine();
}

void PlaceBody(GameObject* go, Vector3 position, Quaternion rotation) {
    go->transform()->SetPositionAndRotation(position, rotation);
    if (auto* body = go->GetComponent<Rigidbody>()) {
        body->SetPosition(position);
        body->SetRotation(rotation);
    }
}
}  // namespace

void TrafiicVehicleInteraction::Start() {
    if (GameManager* gm = GameManager::Instance.Get()) {
        if (auto* selected =
                gm->invPlayerContorller ? gm->invPlayerContorller->GetComponent<LoadSelectedPlayer>() : nullptr)
            player_ = selected->At(PlayerPrefs::GetInt(PrefKeys::SelectedCharacter));
        buttons_.enterBtn = gm->carEnterBtn;
        buttons_.exitBtn = gm->carExitBtn;
    }
}

bool TrafiicVehicleInteraction::EnterCar() {
    // Everything is checked before anything changes: a bad pairing leaves the player walking.
    GameObject* twin = LoadSelectedCar::Instance ? LoadSelectedCar::Instance->SpawnCar(myCarIndex) : nullptr;
    Behaviour* controller = ControllerOf(twin);
    if (!controller) {
        Debug::LogError(gameObject()->name + ": no drivable vehicle at index " + std::to_string(myCarIndex) +
                        " of the level's vehicle list; not entered");
        return false;
    }
    if (HumanSpawner::Instance && HumanSpawner::Instance->activePlayer) player_ = HumanSpawner::Instance->activePlayer;
    standPosition_ = transform()->position();
    standRotation_ = transform()->rotation();

    twin->SetActive(false);
    PlaceBody(twin, standPosition_, standRotation_);
    auto* car = dynamic_cast<CarController*>(controller);
    // A path car is nobody's wheeled car: the engine buttons must not mirror the last one driven.
    CarSceneManager::SetActivePlayerVehicle(car);
    if (car) CarSceneManager::Transport(car, standPosition_, standRotation_);
    GameManager* gm = GameManager::Instance.Get();
    if (gm) {
        // What follows the player (the minimap, the traffic and people kept round them) follows the car.
        gm->currentPlayer = Ref<GameObject>(twin);
        gm->ActivateCarControls();
        if (auto* cam = gm->carPlayerCamera ? gm->carPlayerCamera->GetComponent<CarCamera>() : nullptr)
            cam->SetTarget(twin);
        if (gm->inputModeObject) gm->inputModeObject->SetActive(false);
    }
    // A path car has no engine to start: its pedals and wheel show at once.
    if (!car && EngineStartController::Instance) EngineStartController::Instance->CallForButtonsOn();
    carController_ = Ref<Behaviour>(controller);
    vehicleAgainstTraffic_ = Ref<GameObject>(twin);
    if (auto* body = twin->GetComponent<Rigidbody>()) body->isKinematic = false;
    isPlayerInCar_ = true;

    gameObject()->SetActive(false);
    PlaceBody(gameObject(), kParkedAway, standRotation_);
    if (enterPoint) enterPoint->SetActive(false);
    // The twin is switched on last, so its controller picks the lane up from the stand.
    twin->SetActive(true);
    controller->SetEnabled(true);
    buttons_.ShowExit();
    Debug::Log("Entered " + twin->name + " from " + gameObject()->name);
    return true;
}

void TrafiicVehicleInteraction::ExitCar() {
    if (!isPlayerInCar_) return;
    // The walker steps out by the car, wherever the ride ended.
    PlaceWalker(player_.Get(), exitPoint.Get());
    GameManager* gm = GameManager::Instance.Get();
    if (gm) {
        gm->currentPlayer = player_;
        gm->ActivatePlayerControls();
        if (gm->inputModeObject) gm->inputModeObject->SetActive(true);
    }
    Behaviour* controller = carController_.Get();
    if (controller) controller->SetEnabled(false);
    if (auto* body = vehicleAgainstTraffic_ ? vehicleAgainstTraffic_->GetComponent<Rigidbody>() : nullptr)
        body->isKinematic = true;
    isPlayerInCar_ = false;
    buttons_.HideBoth();
    if (enterPoint) enterPoint->SetActive(true);
    KillEngine(controller);
    // The stand gets its car back for the next ride.
    PlaceBody(gameObject(), standPosition_, standRotation_);
    gameObject()->SetActive(true);
    Debug::Log("Left " + (vehicleAgainstTraffic_ ? vehicleAgainstTraffic_->name : std::string("vehicle")));
}

void TrafiicVehicleInteraction::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("myCarIndex", myCarIndex);
    t.Show("isPlayerInCar", isPlayerInCar_);
    t.Copied(exitPoint);
    t.Copied(enterPoint);
}
