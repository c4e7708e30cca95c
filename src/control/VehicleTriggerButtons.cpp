/*
 * Common trigger handling for vehicles and markers. Entered, Stayed and Left each let only the
 * walking player through, log the event and switch the buttons, and their result tells the caller
 * whether the walker caused it. The owner assigns both buttons beforehand; an unset one is
 * skipped.
 */
#include "control/VehicleTriggerButtons.h"

#include <string>

#include "gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

bool VehicleTriggerButtons::IsWalkingPlayer(Collider& other) {
    if (other.gameObject()->CompareTag("HumanPlayer")) return true;
    // The collider may sit on a child without the tag, so the object that holds its rigidbody is
    // checked too.
    Rigidbody* rb = other.attachedRigidbody();
    return rb && rb->gameObject()->CompareTag("HumanPlayer");
}

void VehicleTriggerButtons::ShowEnter() {
    Show(enterBtn, true);
    Show(exitBtn, false);
}

void VehicleTriggerButtons::ShowExit() {
    Show(enterBtn, false);
    Show(exitBtn, true);
}

void VehicleTriggerButtons::HideBoth() {
    Show(enterBtn, false);
    Show(exitBtn, false);
}

bool VehicleTriggerButtons::Entered(Collider& other, int vehicleIndex, const char* kind, const GameObject& vehicle) {
    if (!IsWalkingPlayer(other)) return false;
    Debug::Log(std::string("OnTriggerEnter ") + kind + " " + vehicle.name);
    if (GameManager* gm = GameManager::Instance.Get()) {
        gm->currentVehicleIndex = vehicleIndex;
        // The last door walked up to is the one ENTER opens, not a traffic car met before.
        gm->currentTrafficVehicleToSnatch = Ref<Behaviour>();
    }
    ShowEnter();
    return true;
}

bool VehicleTriggerButtons::Stayed(Collider& other, bool playerInVehicle, const char* kind, const GameObject& vehicle) {
    // A ride in progress is ruled out first, because ShowEnter would hide the exit button the
    // driver needs.
    if (playerInVehicle || !IsWalkingPlayer(other)) return false;
    Debug::Log(std::string("OnTriggerStay ") + kind + " " + vehicle.name);
    ShowEnter();
    return true;
}

bool VehicleTriggerButtons::Left(Collider& other, const char* kind, const GameObject& vehicle) {
    if (!IsWalkingPlayer(other)) return false;
    Debug::Log(std::string("OnTriggerExit ") + kind + " " + vehicle.name);
    HideBoth();
    return true;
}
