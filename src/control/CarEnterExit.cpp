/*
 * Hands control between the walking player and a car, and keeps the car's body marked as the
 * player's or as traffic. ApplyKind sets the starting state from ifItIsSpawnAbleTrafficCar, and
 * Start finds the walker, the car's parts and the buttons. Entering wakes the controller and frees
 * the body; leaving reverses both and stops the engine. In between, isPlayerInCar lets LateUpdate
 * hold the walker at the exit point, ready for stepping out.
 */
#include "control/CarEnterExit.h"

#include <nlohmann/json.hpp>

#include "control/DriverInCar.h"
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

// Shared with the bike. The transform and the physics body are both set, so the two agree on the
// new pose; a walker without a Rigidbody is moved by its transform alone. Does nothing if either
// argument is null.
void PlaceWalker(GameObject* walker, const Transform* exitPoint) {
    if (!walker || !exitPoint) return;
    walker->transform()->SetPositionAndRotation(exitPoint->position(), exitPoint->rotation());
    if (auto* rb = walker->GetComponent<Rigidbody>()) {
        rb->SetPosition(exitPoint->position());
        rb->SetRotation(exitPoint->rotation());
    }
}

void CarEnterExit::MarkBody(bool playerCar) {
    if (!carBodyColliderObj) return;
    carBodyColliderObj->layer = playerCar ? playerVehicleLayer : trafficLayer;
    carBodyColliderObj->tag = playerCar ? "Player" : "TrafficCar";
}

void CarEnterExit::OnEnable() { ApplyKind(); }

// With the flag set, the car starts as occupied, on layer 8 with the tag "Player" and its enter
// point hidden; otherwise it starts empty, on layer 23 as "TrafficCar". A car with no body
// collider yet is left untouched, including isPlayerInCar.
void CarEnterExit::ApplyKind() {
    if (!carBodyColliderObj) return;
    isPlayerInCar = ifItIsSpawnAbleTrafficCar;
    MarkBody(ifItIsSpawnAbleTrafficCar);
    if (ifItIsSpawnAbleTrafficCar && enterPoint) enterPoint->SetActive(false);
}

void CarEnterExit::Start() {
    // Cars put together in code get their parts after enabling; settle their kind here too.
    ApplyKind();
    carController_ = Ref<CarController>(GetComponent<CarController>());
    carRigidbody_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) return;
    auto* selected = gm->invPlayerContorller ? gm->invPlayerContorller->GetComponent<LoadSelectedPlayer>() : nullptr;
    int index = PlayerPrefs::GetInt(PrefKeys::SelectedCharacter);
    Ref<GameObject> found = selected ? selected->At(index) : Ref<GameObject>();
    // Returns before the buttons are assigned, so a car that found no walker here has neither an
    // enter nor an exit button of its own to show.
    if (!found) {
        Debug::LogError(std::string("Error  ") +
                        (selected ? "no walking character at index " + std::to_string(index)
                                  : std::string("no LoadSelectedPlayer on the walking controller")));
        return;
    }
    player_ = found;
    buttons_.enterBtn = gm->carEnterBtn;
    buttons_.exitBtn = gm->carExitBtn;
}

void CarEnterExit::OnTriggerEnter(Collider& other) { buttons_.Entered(other, myCarIndex, "Car", *gameObject()); }
void CarEnterExit::OnTriggerStay(Collider& other) { buttons_.Stayed(other, isPlayerInCar, "Car", *gameObject()); }
void CarEnterExit::OnTriggerExit(Collider& other) { buttons_.Left(other, "Car", *gameObject()); }

// Makes this car the current player before EnterCar runs. Calling EnterCar directly skips that
// step.
void CarEnterExit::EnterInVehicle() {
    if (GameManager::Instance) GameManager::Instance->currentPlayer = Ref<GameObject>(gameObject());
    EnterCar();
}

void CarEnterExit::EnterCar() {
    // A character spawned since Start takes over from the one found there.
    if (HumanSpawner::Instance && HumanSpawner::Instance->activePlayer) player_ = HumanSpawner::Instance->activePlayer;
    CarSceneManager::SetActivePlayerVehicle(carController_.Get());
    if (GameManager* gm = GameManager::Instance.Get()) {
        gm->ActivateCarControls();
        if (auto* cam = gm->carPlayerCamera ? gm->carPlayerCamera->GetComponent<CarCamera>() : nullptr)
            cam->SetTarget(gameObject());
        if (gm->inputModeObject) gm->inputModeObject->SetActive(false);
    }
    if (carController_) carController_->SetEnabled(true);
    // Lets physics move the car again, since ExitCar leaves the body kinematic.
    if (carRigidbody_) carRigidbody_->isKinematic = false;
    isPlayerInCar = true;
    ToggleDriver(true);
    if (GameManager::Instance) GameManager::Instance->playerState = PlayerIn::DrivingCar;
    // Listeners run with the driver shown and playerState already at DrivingCar.
    onEnterInCar.Invoke();
    if (enterPoint) enterPoint->SetActive(false);
    buttons_.ShowExit();
}

// Gives the current player back to the spawned walker, or to nobody without a spawner, before
// ExitCar does the rest.
void CarEnterExit::ExitFromVehicle() {
    if (GameManager::Instance)
        GameManager::Instance->currentPlayer =
            HumanSpawner::Instance ? HumanSpawner::Instance->activePlayer : Ref<GameObject>();
    ExitCar();
}

void CarEnterExit::ExitCar() {
    ToggleDriver(false);
    PlaceWalker(player_.Get(), exitPoint.Get());
    if (GameManager* gm = GameManager::Instance.Get()) {
        gm->ActivatePlayerControls();
        if (gm->inputModeObject) gm->inputModeObject->SetActive(true);
    }
    if (carController_) carController_->SetEnabled(false);
    // A parked car cannot be pushed around.
    if (carRigidbody_) carRigidbody_->isKinematic = true;
    isPlayerInCar = false;
    if (buttons_.exitBtn) buttons_.exitBtn->SetActive(false);
    if (enterPoint) enterPoint->SetActive(true);
    // Listeners run with the car already parked and isPlayerInCar false, but before playerState
    // turns to Walking below.
    onExitFromCar.Invoke();
    if (GameManager::Instance) GameManager::Instance->playerState = PlayerIn::Walking;
    if (carController_) carController_->KillEngine();
}

void CarEnterExit::ToggleDriver(bool on) {
    if (!driver) return;
    if (on) driver->EnableDriver();
    else driver->DisableDriver();
}

void CarEnterExit::LateUpdate() {
    if (!isPlayerInCar) return;
    PlaceWalker(player_.Get(), exitPoint.Get());
    // Repeated each frame, so a car whose flag was set through SetPlayerInCar, without EnterCar,
    // gets the player's layer and tag too.
    MarkBody(true);
}

void CarEnterExit::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("isPlayerInCar", isPlayerInCar);
    t("ifItIsSpawnAbleTrafficCar", ifItIsSpawnAbleTrafficCar);
    t("myCarIndex", myCarIndex);
    t.Copied(driver);
    t.Copied(enterPoint);
    t.Copied(exitPoint);
    t.Copied(carBodyColliderObj);
}
