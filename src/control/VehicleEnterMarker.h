#pragma once
// A spot on the ground that offers the car-enter button (and a word on what it is) for a
// vehicle of the level's list standing nearby: a ride's stand, where the car has no trigger.
#include "control/VehicleTriggerButtons.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

class VehicleEnterMarker : public Behaviour {
    TT_COMPONENT(VehicleEnterMarker)
    void ListFields(FieldTable& t) override;
    VehicleEnterMarker() = default;

    int vehicleIndex = 0;   // in the level's vehicle list
    Ref<GameObject> hint;   // shown while the walker stands here
    EventList<> onWalkerEntered;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

private:
    VehicleTriggerButtons buttons_;
};
