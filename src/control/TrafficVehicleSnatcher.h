#pragma once
// On a traffic car: while the walking player stands at its door the car-enter button offers
// it; entering puts the player in the car's drivable twin from the level's vehicle list, at
// the traffic car's exact pose, and parks the traffic car out of the world. Getting out is
// the twin's own exit.
#include "control/VehicleTriggerButtons.h"
#include "platform/core/Component.h"
#include "shared/Interfaces.h"

class CarController;

class TrafficVehicleSnatcher : public Behaviour, public IVehicleInteraction {
    TT_COMPONENT(TrafficVehicleSnatcher)
    void ListFields(FieldTable& t) override;
    TrafficVehicleSnatcher() = default;

    static inline const Vector3 kParkedAway{5000, 5000, 5000};
    static constexpr float kReachSpeed = 3;  // m/s: faster than this the car is not offered

    Ref<GameObject> dipperLights;  // the detector switches them; kept here for the scene
    int myCarIndex = 0;

    void EnterInVehicle() override { EnterCar(); }
    void ExitFromVehicle() override {}
    // False (and logged, nothing changed) when the twin is missing.
    bool EnterCar();
    bool isPlayerInCar() const { return isPlayerInCar_; }
    GameObject* vehicleAgainstTraffic() const { return vehicleAgainstTraffic_.Get(); }

    void Start() override;
    void OnEnable() override { isPlayerInCar_ = false; }
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsTarget() const;
    bool StandingStill() const;
    void Offer();
    void ClearReach();

    Ref<GameObject> player_;
    VehicleTriggerButtons buttons_;
    bool isPlayerInCar_ = false;
    bool visiting_ = false, offered_ = false;  // the walker is at the door; offered this visit
    Ref<GameObject> vehicleAgainstTraffic_;
    Ref<CarController> carController_;
};
