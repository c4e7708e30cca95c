#pragma once
// A smooth chase camera for a path-following vehicle: leads with speed and steering.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class VehicleCameraFollow : public Behaviour {
    TT_COMPONENT(VehicleCameraFollow)
    void ListFields(FieldTable& t) override;
    Ref<Transform> target;
    // The followed vehicle, read through IForwardSpeed; optional.
    Ref<Component> vehicleRb;
    Vector3 followOffset{0, 3, -6};
    float followSmooth = 5;
    float lookSmooth = 5;
    Vector3 lookOffset{0, 1.5f, 0};
    float speedLeadZ = 2;
    float steerLeadX = 2;
    float yawLookFactor = 10;
    Vector3 velocity;

    void Update() override;
};
