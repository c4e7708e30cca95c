#pragma once
// A stand-in for a vehicle of the level's list that has no trigger of its own: entering it
// (through the list, from a marker that offers it) puts the player in its twin at the
// stand-in's pose and clears the stand-in away; leaving puts the walker at the exit point and
// the stand-in back where it stood. The twin may be a wheeled car or a path car.
#include "control/VehicleTriggerButtons.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "shared/Interfaces.h"

class TrafiicVehicleInteraction : public Behaviour, public IVehicleInteraction {
    TT_COMPONENT(TrafiicVehicleInteraction)
    void ListFields(FieldTable& t) override;
    TrafiicVehicleInteraction() = default;

    static inline const Vector3 kParkedAway{5000, 5000, 5000};

    int myCarIndex = 0;  // the twin, in the level's vehicle list
    Ref<Transform> exitPoint;
    Ref<GameObject> enterPoint;

    void EnterInVehicle() override { EnterCar(); }
    void ExitFromVehicle() override { ExitCar(); }
    // False (and logged, nothing changed) when the twin or its controller is missing.
    bool EnterCar();
    void ExitCar();
    bool isPlayerInCar() const { return isPlayerInCar_; }

    void Start() override;

private:
    Ref<GameObject> player_;
    VehicleTriggerButtons buttons_;
    bool isPlayerInCar_ = false;
    Ref<GameObject> vehicleAgainstTraffic_;
    Ref<Behaviour> carController_;
    Vector3 standPosition_;
    Quaternion standRotation_;
};
