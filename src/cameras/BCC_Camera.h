#pragma once
// The bike's follow camera: speed and drive direction come from the bike controller.
#include "cameras/VehicleFollowCamera.h"

namespace Torvane {
class TorvaneBikeController;
}

class BCC_Camera : public VehicleFollowCamera {
    TT_COMPONENT(BCC_Camera)
    void ListFields(FieldTable& t) override;
    Ref<Torvane::TorvaneBikeController> playerBike;

    GameObject* targetObject() const override;

protected:
    bool TakeTarget(GameObject* vehicle) override;
    float TargetSpeed() const override;
    int TargetDirection() const override;
    Transform* followed() const override;
};
