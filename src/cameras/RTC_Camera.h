#pragma once
// The tank's follow camera: speed and drive direction come from the tank's tracks.
#include "cameras/VehicleFollowCamera.h"

class TankController;

class RTC_Camera : public VehicleFollowCamera {
    TT_COMPONENT(RTC_Camera)
    void ListFields(FieldTable& t) override;
    Ref<TankController> playerCar;
    // Tracks slower than this (m/s) keep the drive direction last seen, so a tank standing
    // still does not flick the view round.
    float directionDeadband = 0.5f;

    GameObject* targetObject() const override;

protected:
    bool TakeTarget(GameObject* vehicle) override;
    float TargetSpeed() const override;
    int TargetDirection() const override;

private:
    mutable int seenDirection_ = 1;
};
