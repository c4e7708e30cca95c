/*
 * Answers the follow camera's questions about its target from one stored bike controller.
 * TakeTarget sets that controller and the other overrides read it. TargetSpeed and TargetDirection
 * need a bike to be set, while targetObject and followed return null without one.
 */
#include "cameras/BCC_Camera.h"

#include "bike/TorvaneBikeController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

GameObject* BCC_Camera::targetObject() const { return playerBike ? playerBike->gameObject() : nullptr; }

// A null vehicle, or one without the controller, drops the previous bike and returns false.
bool BCC_Camera::TakeTarget(GameObject* vehicle) {
    playerBike = Ref<Torvane::TorvaneBikeController>(vehicle ? vehicle->GetComponent<Torvane::TorvaneBikeController>()
                                                             : nullptr);
    return static_cast<bool>(playerBike);
}

// The factor 3.6 turns m/s into km/h, and direction gives the sign: 10 with direction -1 becomes
// -36.
float BCC_Camera::TargetSpeed() const { return playerBike->CurrentBikeSpeed() * 3.6f * static_cast<float>(playerBike->direction); }

int BCC_Camera::TargetDirection() const { return playerBike->direction >= 0 ? 1 : -1; }

// The bike's heading lives in its Rotator, not on the root.
Transform* BCC_Camera::followed() const {
    if (!playerBike) return nullptr;
    Transform* rotator = playerBike->bikeReferences.Rotator.Get();
    return rotator ? rotator : playerBike->transform();
}

void BCC_Camera::ListFields(FieldTable& t) {
    VehicleFollowCamera::ListFields(t);
    t.Copied(playerBike);
}
