#pragma once
// On every drivable car: offers the enter button while the walking player stands in the enter
// trigger, hands control to the car and back, and carries the hidden walker at the exit point.
#include "control/VehicleTriggerButtons.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "shared/Interfaces.h"

class CarController;
class DriverInCar;
class Rigidbody;

class CarEnterExit : public Behaviour, public IVehicleInteraction {
    TT_COMPONENT(CarEnterExit)
    void ListFields(FieldTable& t) override;
    CarEnterExit() = default;

    static constexpr int playerVehicleLayer = 8;
    static constexpr int trafficLayer = 23;

    Ref<DriverInCar> driver;
    Ref<GameObject> enterPoint;
    Ref<Transform> exitPoint;
    Ref<GameObject> carBodyColliderObj;
    bool isPlayerInCar = false;
    bool ifItIsSpawnAbleTrafficCar = false;
    int myCarIndex = 0;
    EventList<> onEnterInCar, onExitFromCar;

    void EnterInVehicle() override;
    void ExitFromVehicle() override;
    void EnterCar();
    void ExitCar();
    void ToggleDriver(bool on);
    void SetPlayerInCar(bool on) { isPlayerInCar = on; }
    GameObject* player() const { return player_.Get(); }

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void MarkBody(bool playerCar);
    void ApplyKind();

    Ref<GameObject> player_;
    Ref<CarController> carController_;
    Ref<Rigidbody> carRigidbody_;
    VehicleTriggerButtons buttons_;
};

// Moves the walking character to the exit point (position and rotation), body included.
void PlaceWalker(GameObject* walker, const Transform* exitPoint);
