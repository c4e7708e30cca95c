#pragma once
// On the tank: the enter trigger and buttons, handing control to the tank's drive and turret
// and its rocket launcher (key H or the on-screen button), and back. Ramming a traffic car
// damages it.
#include "control/VehicleTriggerButtons.h"
#include "platform/core/Component.h"
#include "shared/Interfaces.h"

class AudioSource;
class DriverInCar;
class RocketLauncher;
class Rigidbody;
class TankController;
class TankTurretController;
class Text;

class TankEnterExit : public Behaviour, public IVehicleInteraction {
    TT_COMPONENT(TankEnterExit)
    void ListFields(FieldTable& t) override;
    TankEnterExit() = default;

    static constexpr int rammingDamage = 100;

    Ref<DriverInCar> driver;  // optional: the chosen character shows in the hatch while driven
    Ref<GameObject> enterPoint;
    Ref<Transform> exitPoint;
    Ref<RocketLauncher> weaponLauncher;
    int myCarIndex = 0;
    Ref<Text> tankSpeedText;
    Ref<AudioSource> explosionSound;

    void EnterInVehicle() override { EnterCar(); }
    void ExitFromVehicle() override { ExitCar(); }
    void EnterCar();
    void ExitCar();
    void ShootRocket();
    bool isPlayerInTank() const { return isPlayerInTank_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Ref<GameObject> player_;
    Ref<TankController> tankController_;
    Ref<TankTurretController> tankGunController_;
    Ref<Rigidbody> tankRigidBody_;
    VehicleTriggerButtons buttons_;
    bool isPlayerInTank_ = false;
};
