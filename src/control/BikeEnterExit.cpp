/*
 * Hands control back and forth between the walking player and a motorbike. Start looks up the
 * walker and the two screen buttons, and the trigger callbacks pass contacts on to the shared
 * button helper. EnterCar and ExitCar then switch the camera, controls, rider model and body
 * settings, and flip isPlayerInBike_. While that flag is set, LateUpdate keeps the walker at the
 * exit point and refreshes the speed text.
 */
#include "control/BikeEnterExit.h"

#include <cmath>
#include <cstdio>

#include "cameras/RTC_Camera.h"
#include "control/CarEnterExit.h"
#include "gameplay/GameManager.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/LoadSelected.h"
#include "platform/core/FieldTable.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"

// The sign is dropped first, so rolling backwards reads like going forwards: -7.4 gives "07" and
// 119.6 gives "120".
std::string FormatVehicleSpeed(float kmh) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(std::lround(std::fabs(kmh))));
    return buf;
}

void BikeEnterExit::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(enterPoint);
    t.Copied(exitPoint);
    t.Copied(bikeController);
    t.Copied(cameraController);
    t.Copied(myCarIndex);
    t.Copied(tankSpeedText);
    t.Copied(characters);
}

// Null when the field is empty or holds a behaviour that is not an IBikeRideControl, so callers
// test the result before using it.
IBikeRideControl* BikeEnterExit::ride() const { return dynamic_cast<IBikeRideControl*>(bikeController.Get()); }

void BikeEnterExit::Start() {
    bikeRigidBody_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
    isPlayerInBike_ = false;
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) return;
    if (auto* selected = gm->invPlayerContorller ? gm->invPlayerContorller->GetComponent<LoadSelectedPlayer>() : nullptr)
        player_ = selected->At(PlayerPrefs::GetInt(PrefKeys::SelectedCharacter));
    buttons_.enterBtn = gm->bikeEnterBtn;
    buttons_.exitBtn = gm->bikeExitBtn;
}

void BikeEnterExit::OnTriggerEnter(Collider& other) { buttons_.Entered(other, myCarIndex, "Bike", *gameObject()); }
void BikeEnterExit::OnTriggerStay(Collider& other) { buttons_.Stayed(other, isPlayerInBike_, "Bike", *gameObject()); }
void BikeEnterExit::OnTriggerExit(Collider& other) { buttons_.Left(other, "Bike", *gameObject()); }

void BikeEnterExit::ToggleRider(bool on) {
    // Every model is hidden before one is shown, so a changed character never leaves two riders on
    // the bike. A chosen index outside the list, such as 3 with three models, shows none.
    for (auto& c : characters)
        if (c) c->SetActive(false);
    if (!on) return;
    int chosen = HumanSpawner::Instance ? HumanSpawner::Instance->charactertoSpawn : 0;
    if (chosen >= 0 && chosen < static_cast<int>(characters.size()) && characters[chosen])
        characters[chosen]->SetActive(true);
}

void BikeEnterExit::EnterCar() {
    // The walker now in play replaces the one Start picked from the saved choice, so that
    // LateUpdate and ExitCar move the right character.
    if (HumanSpawner::Instance && HumanSpawner::Instance->activePlayer) player_ = HumanSpawner::Instance->activePlayer;
    GameManager* gm = GameManager::Instance.Get();
    if (gm) {
        gm->currentPlayer = Ref<GameObject>(gameObject());
        gm->ActivateBikeControls();
    }
    ToggleRider(true);
    if (cameraController) cameraController->SetActive(true);
    if (gm) {
        if (auto* cam = gm->tankPlayerCamera ? gm->tankPlayerCamera->GetComponent<RTC_Camera>() : nullptr)
            cam->SetTarget(gameObject());
        if (gm->inputModeObject) gm->inputModeObject->SetActive(false);
    }
    if (auto* r = ride()) r->SetCanControl(true);
    // Undoes the parked values, under which the body has a thousand times the mass and heavy drag.
    if (bikeRigidBody_) {
        bikeRigidBody_->drag = ridingDrag;
        bikeRigidBody_->mass = ridingMass;
    }
    isPlayerInBike_ = true;
    if (gm) gm->playerState = PlayerIn::DrivingBike;
    if (enterPoint) enterPoint->SetActive(false);
    buttons_.ShowExit();
}

void BikeEnterExit::ExitCar() {
    // Walking away from a crash must not leave the bike hidden for good.
    if (auto* r = ride()) r->RecoverFromCrash();
    GameManager* gm = GameManager::Instance.Get();
    // Without a spawner the current player becomes empty rather than staying on the bike.
    if (gm) gm->currentPlayer = HumanSpawner::Instance ? HumanSpawner::Instance->activePlayer : Ref<GameObject>();
    ToggleRider(false);
    if (cameraController) cameraController->SetActive(false);
    // Uses the exit point where the bike stands now, before the walking controls come on.
    PlaceWalker(player_.Get(), exitPoint.Get());
    if (gm) {
        gm->ActivatePlayerControls();
        if (gm->inputModeObject) gm->inputModeObject->SetActive(true);
        gm->playerState = PlayerIn::Walking;
        if (gm->bikePlayerCamera) gm->bikePlayerCamera->SetActive(false);
    }
    if (auto* r = ride()) r->SetCanControl(false);
    if (bikeRigidBody_) {
        bikeRigidBody_->drag = parkedDrag;
        bikeRigidBody_->mass = parkedMass;
    }
    isPlayerInBike_ = false;
    if (buttons_.exitBtn) buttons_.exitBtn->SetActive(false);
    if (enterPoint) enterPoint->SetActive(true);
}

void BikeEnterExit::LateUpdate() {
    // Once the rider is off, the walker must be free to move, so nothing here may touch it.
    if (!isPlayerInBike_) return;
    PlaceWalker(player_.Get(), exitPoint.Get());
    if (tankSpeedText)
        if (auto* r = ride()) tankSpeedText->text = FormatVehicleSpeed(r->CurrentBikeSpeed());
}
