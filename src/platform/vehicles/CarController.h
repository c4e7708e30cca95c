#pragma once
// A four-wheeled car on WheelColliders: engine torque that fades with speed, brakes, hand brake,
// steering that narrows at speed, reverse once the car has stopped, head and brake lights.
// The player drives it through the "Horizontal" / "Vertical" axes and Space (the on-screen
// controls report into the same axes and keys); AI or scripts set the inputs with useInput off.
#include <array>

#include "platform/core/Component.h"
#include "platform/math/ResponseCurve.h"
#include "platform/physics/WheelCollider.h"

class AudioSource;
class Rigidbody;

enum class CarDrive { Rear, Front, All };

struct CarSettings {
    float maxMotorTorque = 900;          // N m per driven wheel at a standstill
    float maxSpeed = 160;                // km/h, no torque beyond it
    float maxReverseSpeed = 35;          // km/h
    ResponseCurve torqueBySpeed = ResponseCurve::EaseInOut(0, 1, 1, 0.2f);  // speed / maxSpeed -> share of torque
    float brakeTorque = 2500;            // N m per wheel at full brake, at most what the tyre can hold
    float handBrakeTorque = 5000;        // rear wheels, locking them
    float coastDeceleration = 1.5f;      // m/s^2 of engine braking and rolling drag with no pedal
    float wheelSpinAllowance = 0.15f;    // driven wheels may turn this share faster than the road
    float maxSteerAngle = 34;            // degrees, at a standstill
    float highSpeedSteerAngle = 9;       // degrees, at highSpeedSteerAt and beyond
    float highSpeedSteerAt = 120;        // km/h
    float steerSpeed = 140;              // degrees per second the front wheels turn
    float downforce = 1;                 // N per (m/s)^2 pressing the car onto the road
    CarDrive drive = CarDrive::Rear;
};

class CarController : public Behaviour {
    TT_COMPONENT(CarController)
    void ListFields(FieldTable& t) override;
    CarController() = default;

    // Front left, front right, rear left, rear right, and the models that follow them (optional).
    std::array<Ref<WheelCollider>, 4> wheels;
    std::array<Ref<Transform>, 4> wheelModels;
    Ref<GameObject> brakeLights;  // shown while braking
    Ref<AudioSource> engineSound; // a looping hum, pitched with speed, while driven with the engine on
    CarSettings settings;

    bool canControl = true;
    bool engineRunning = true;
    bool startOnThrottle = true;  // a dead engine starts when the driver presses the pedal
    bool useInput = true;        // read the player's axes; off: the fields below are set from outside
    float throttleInput = 0;     // -1 (brake, then reverse) .. 1
    float steerInput = 0;        // -1 left .. 1 right
    bool handBrakeInput = false;

    void KillEngine();
    void StartEngine();
    // Over `seconds` the velocity blends to zero and the brakes to 3000 N m, then the car is held.
    void StopWithin(float seconds);
    void ReleaseStop();
    bool isStopping() const { return stop_.active; }

    float forwardSpeed() const;  // m/s along the car's nose, negative backwards
    float speed() const;         // km/h, unsigned
    float steerAngle() const { return steerAngle_; }
    Rigidbody* body() const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    static constexpr float stopBrakeTorque = 3000;

private:
    void ReadPlayerInput();
    void UpdateEngineSound();
    void ApplyStop(Rigidbody& rb, float dt);
    void SetWheels(float motorFront, float motorRear, float brakeFront, float brakeRear);
    float MotorTorque(float kmh) const;
    // Drive and brake limits on each wheel: no spinning up far past the road, no locking.
    void LimitGrip(float fwd, bool handBrake);

    float steerAngle_ = 0;
    struct StopState {
        bool active = false;
        float duration = 0, elapsed = 0;
        Vector3 startVelocity;
        float startBrake = 0;
    } stop_;
};
