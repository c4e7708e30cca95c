/*
 * Offers a listed vehicle from a spot on the ground: buttons_ records vehicleIndex and shows the
 * enter button, then the hint appears and onWalkerEntered fires.
 */
#include "control/VehicleEnterMarker.h"

#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void VehicleEnterMarker::Start() {
    if (GameManager* gm = GameManager::Instance.Get()) {
        buttons_.enterBtn = gm->carEnterBtn;
        buttons_.exitBtn = gm->carExitBtn;
    }
}

void VehicleEnterMarker::OnTriggerEnter(Collider& other) {
    // Entered returns false for anything but the walker, so other colliders neither show the hint
    // nor fire the event.
    if (!buttons_.Entered(other, vehicleIndex, "Marker", *gameObject())) return;
    if (hint) hint->SetActive(true);
    onWalkerEntered.Invoke();
}

void VehicleEnterMarker::OnTriggerExit(Collider& other) {
    if (buttons_.Left(other, "Marker", *gameObject()) && hint) hint->SetActive(false);
}

void VehicleEnterMarker::OnDisable() {
    if (hint) hint->SetActive(false);
}

void VehicleEnterMarker::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("vehicleIndex", vehicleIndex);
}
