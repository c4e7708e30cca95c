#pragma once
// On every motorbike: the enter trigger and buttons, handing control to the bike and back.
// The bike's controller is reached through IBikeRideControl, which the bike controller implements.
#include <vector>

#include "control/VehicleTriggerButtons.h"
#include "platform/core/Component.h"
#include "shared/Interfaces.h"

class Rigidbody;
class Text;

class IBikeRideControl {
public:
    virtual ~IBikeRideControl() = default;
    virtual void SetCanControl(bool on) = 0;
    virtual float CurrentBikeSpeed() const = 0;  // km/h
    // Back from a crash (the bike shown again) if the rider was thrown off; else nothing.
    virtual void RecoverFromCrash() = 0;
};

class BikeEnterExit : public Behaviour, public IVehicleInteraction {
    TT_COMPONENT(BikeEnterExit)
    void ListFields(FieldTable& t) override;
    BikeEnterExit() = default;

    static constexpr float ridingMass = 200, ridingDrag = 0;
    // The parked bike stands still.
    static constexpr float parkedMass = 200000, parkedDrag = 200;

    Ref<GameObject> enterPoint;
    Ref<Transform> exitPoint;
    Ref<Behaviour> bikeController;  // an IBikeRideControl
    Ref<GameObject> cameraController;
    int myCarIndex = 0;
    Ref<Text> tankSpeedText;
    std::vector<Ref<GameObject>> characters;  // rider models, one per character index

    void EnterInVehicle() override { EnterCar(); }
    void ExitFromVehicle() override { ExitCar(); }
    void EnterCar();
    void ExitCar();
    void ToggleRider(bool on);
    bool isPlayerInBike() const { return isPlayerInBike_; }

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    IBikeRideControl* ride() const;
    Ref<GameObject> player_;
    Ref<Rigidbody> bikeRigidBody_;
    VehicleTriggerButtons buttons_;
    bool isPlayerInBike_ = false;
};

// Whole km/h with at least two digits ("07", "42", "120").
std::string FormatVehicleSpeed(float kmh);
