/*
 * Feeds the shared follow rig from a tank controller. TakeTarget must succeed before speed or
 * direction is asked for, since both read playerCar unchecked; the base class tests targetObject()
 * first.
 */
#include "cameras/RTC_Camera.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/vehicles/TankController.h"

GameObject* RTC_Camera::targetObject() const { return playerCar ? playerCar->gameObject() : nullptr; }

bool RTC_Camera::TakeTarget(GameObject* vehicle) {
    playerCar = Ref<TankController>(vehicle ? vehicle->GetComponent<TankController>() : nullptr);
    seenDirection_ = 1;
    return static_cast<bool>(playerCar);
}

// Metres per second to km/h: 10 becomes 36.
float RTC_Camera::TargetSpeed() const { return playerCar->speed * 3.6f; }

int RTC_Camera::TargetDirection() const {
    const float speed = playerCar->speed;
    // With a deadband of 0.5, a speed of -0.3 after driving forward still reports 1, and -0.6
    // reports -1.
    if (speed > directionDeadband) seenDirection_ = 1;
    else if (speed < -directionDeadband) seenDirection_ = -1;
    return seenDirection_;
}

void RTC_Camera::ListFields(FieldTable& t) {
    VehicleFollowCamera::ListFields(t);
    t.Copied(playerCar);
    t.Copied(directionDeadband);
}
