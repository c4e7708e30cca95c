/*
 * Turns pedals, steering and hand brake into motor torque, brake torque and steer angle on four
 * wheel colliders, 0 and 1 in front, 2 and 3 behind. A physics step either goes to ApplyStop while
 * a timed stop is active, or reads input, chooses motor or brake from the signed forward speed and
 * writes it through SetWheels. LimitGrip must come after that, because it reads the torques back
 * from the colliders and trims them. LateUpdate handles what is seen and heard: wheel models and
 * engine hum.
 */
#include "platform/vehicles/CarController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/PedalInput.h"

namespace {
constexpr float kFrontBrakeBias = 0.62f;
}  // namespace

Rigidbody* CarController::body() const { return GetComponent<Rigidbody>(); }

float CarController::forwardSpeed() const {
    Rigidbody* rb = body();
    return rb ? Vector3::Dot(rb->velocity(), transform()->forward()) : 0.0f;
}

float CarController::speed() const {
    Rigidbody* rb = body();
    return rb ? rb->velocity().magnitude() * 3.6f : 0.0f;
}

void CarController::KillEngine() {
    engineRunning = false;
    throttleInput = 0;
}

void CarController::StartEngine() { engineRunning = true; }

// Records the velocity and the front left wheel's brake as the start of the blend. A second call
// begins a new blend from the speed the car has by then.
void CarController::StopWithin(float seconds) {
    Rigidbody* rb = body();
    stop_.active = true;
    stop_.duration = std::max(0.0f, seconds);
    stop_.elapsed = 0;
    stop_.startVelocity = rb ? rb->velocity() : Vector3::zero();
    stop_.startBrake = wheels[0] ? wheels[0]->brakeTorque : 0.0f;
}

void CarController::ReleaseStop() { stop_.active = false; }

void CarController::OnEnable() { ReleaseStop(); }

void CarController::OnDisable() {
    // A parked car sits on its brakes.
    SetWheels(0, 0, settings.handBrakeTorque, settings.handBrakeTorque);
    if (brakeLights) brakeLights->SetActive(false);
    if (engineSound) engineSound->Stop();
}

// The curve is read at the share of top speed, so 80 of 160 km/h reads it at 0.5. The first test
// also keeps a zero maxSpeed out of the division, and the max stops a curve below zero from
// reversing the motor.
float CarController::MotorTorque(float kmh) const {
    if (settings.maxSpeed <= 0 || kmh >= settings.maxSpeed) return 0;
    return settings.maxMotorTorque * std::max(0.0f, settings.torqueBySpeed.Evaluate(kmh / settings.maxSpeed));
}

void CarController::SetWheels(float motorFront, float motorRear, float brakeFront, float brakeRear) {
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels[i].Get();
        if (!w) continue;
        bool front = i < 2;
        w->motorTorque = front ? motorFront : motorRear;
        w->brakeTorque = std::max(0.0f, front ? brakeFront : brakeRear);
    }
}

void CarController::ReadPlayerInput() {
    throttleInput = PedalInput("Vertical");
    steerInput = PedalInput("Horizontal");
    handBrakeInput = Input::GetKey(KeyCode::Space);
}

void CarController::LimitGrip(float fwd, bool handBrake) {
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels[i].Get();
        WheelHit hit;
        if (!w || !w->GetGroundHit(hit)) continue;
        // Traction control: past the allowed spin the motor lets go, so the wheel never
        // stores speed that would keep pushing the car after the pedal is released.
        const float surface = w->rpm() * (2 * Mathf::PI / 60) * w->radius;
        // At 20 m/s with the default 0.15 the tyre surface may run at 20 * 1.15 + 1 = 24 m/s. The
        // extra 1 m/s lets the wheels start turning when the car stands still.
        const float allowed = std::fabs(fwd) * (1 + settings.wheelSpinAllowance) + 1.0f;
        if (w->motorTorque != 0 && std::fabs(surface) > allowed && (surface > 0) == (w->motorTorque > 0))
            w->motorTorque = 0;
        // Anti-lock: the foot brake takes no more than the tyre holds on this load; the hand
        // brake is meant to lock the rear.
        const bool locked = handBrake && i >= 2;
        const float hold = hit.force * w->forwardFriction.Grip(0) * w->radius * 0.95f;
        if (w->brakeTorque > hold && !locked) w->brakeTorque = hold;
    }
}

void CarController::ApplyStop(Rigidbody& rb, float dt) {
    stop_.elapsed += dt;
    float t = stop_.duration > 0 ? Mathf::Clamp01(stop_.elapsed / stop_.duration) : 1.0f;
    // Blends from the recorded velocity, not the current one: 10 m/s over 2 s is 7.5 m/s after 0.5
    // s. Once t reaches 1 this writes zero on each step, holding the car until ReleaseStop.
    rb.SetVelocity(Vector3::Lerp(stop_.startVelocity, Vector3::zero(), t));
    if (t >= 1) rb.SetAngularVelocity(Vector3::zero());
    float brake = Mathf::Lerp(stop_.startBrake, stopBrakeTorque, t);
    SetWheels(0, 0, brake, brake);
    if (brakeLights) brakeLights->SetActive(true);
}

void CarController::FixedUpdate() {
    Rigidbody* rb = body();
    if (!rb || rb->isKinematic) return;
    float dt = Time::fixedDeltaTime;
    if (stop_.active) {
        ApplyStop(*rb, dt);
        return;
    }
    if (useInput && canControl) ReadPlayerInput();
    // Comes before driving is worked out, so the press that starts the engine already counts in
    // this step.
    if (!engineRunning && startOnThrottle && canControl && throttleInput != 0) StartEngine();
    const bool driving = canControl && engineRunning;
    float throttle = driving ? throttleInput : 0.0f;
    float steer = canControl ? steerInput : 0.0f;
    bool handBrake = canControl && handBrakeInput;

    float fwd = forwardSpeed();
    float kmh = std::fabs(fwd) * 3.6f;
    float motor = 0, brake = 0;
    if (throttle > 0) {
        if (fwd < -1) brake = settings.brakeTorque * throttle;
        else motor = MotorTorque(kmh) * throttle;
    } else if (throttle < 0) {
        // The 1 m/s margin decides between braking and reversing: full back pedal at 10 m/s brakes
        // with 2500, and at 1 m/s or less it gives -900 * 0.6 = -540 of motor torque. From
        // maxReverseSpeed on, both stay 0 and the car rolls.
        if (fwd > 1) brake = settings.brakeTorque * -throttle;
        else if (kmh < settings.maxReverseSpeed) motor = -settings.maxMotorTorque * 0.6f * -throttle;
    } else if (std::fabs(fwd) < 0.3f) {
        brake = settings.brakeTorque;  // standing: held, no creeping
    } else {
        // Engine braking and rolling drag, shared over the four wheels.
        const float radius = wheels[0] ? wheels[0]->radius : 0.35f;
        // Force times radius, split over four wheels: 1200 kg * 1.5 m/s^2 * 0.36 m / 4 = 162 N m
        // each.
        brake = rb->mass * settings.coastDeceleration * radius / 4;
    }

    float front = settings.drive == CarDrive::Rear ? 0.0f : (settings.drive == CarDrive::All ? 0.5f : 1.0f);
    float rear = settings.drive == CarDrive::Front ? 0.0f : (settings.drive == CarDrive::All ? 0.5f : 1.0f);
    // Torque is per driven wheel; all-wheel drive shares the same total over four.
    // The foot brake leans on the front wheels, which carry the weight when braking.
    const float bias = throttle != 0 ? kFrontBrakeBias : 0.5f;
    // Front and rear still add up to twice brake, so the bias only moves effort: 2500 becomes 3100
    // in front and 1900 behind.
    const float brakeFront = brake * 2 * bias, brakeRear = brake * 2 * (1 - bias);
    SetWheels(motor * front, motor * rear, brakeFront,
              handBrake ? std::max(brakeRear, settings.handBrakeTorque) : brakeRear);
    // The motor would otherwise fight the locked rear wheels.
    if (handBrake)
        for (int i = 2; i < 4; ++i)
            if (wheels[i]) wheels[i]->motorTorque = 0;
    LimitGrip(fwd, handBrake);

    // Halfway to highSpeedSteerAt the limit is halfway between 34 and 9 degrees, 21.5. A
    // highSpeedSteerAt of 0 gives the narrow angle at any speed.
    float limit = Mathf::Lerp(settings.maxSteerAngle, settings.highSpeedSteerAngle,
                              settings.highSpeedSteerAt > 0 ? kmh / settings.highSpeedSteerAt : 1.0f);
    steerAngle_ = Mathf::MoveTowards(steerAngle_, steer * limit, settings.steerSpeed * dt);
    for (int i = 0; i < 2; ++i)
        if (wheels[i]) wheels[i]->steerAngle = steerAngle_;

    // Wheel torques alone do not wake a resting body.
    if (throttle != 0 || handBrake || steer != 0) rb->WakeUp();
    // Only when moving: any force wakes the body, and a parked car should fall asleep.
    if (settings.downforce > 0 && std::fabs(fwd) > 1) rb->AddForce(transform()->up() * (-settings.downforce * fwd * fwd));
    // Coasting and standing still also set brake, so the throttle test keeps the lights dark when
    // no pedal is pressed.
    if (brakeLights) brakeLights->SetActive((throttle != 0 && brake > 0) || handBrake);
}

void CarController::UpdateEngineSound() {
    AudioSource* hum = engineSound.Get();
    if (!hum) return;
    if (!engineRunning) {
        if (hum->isPlaying()) hum->Stop();
        return;
    }
    if (!hum->isPlaying()) {
        hum->loop = true;
        hum->Play();
    }
    float load = settings.maxSpeed > 0 ? Mathf::Clamp01(speed() / settings.maxSpeed) : 0.0f;
    // Half of top speed at full pedal gives 0.7 + 0.75 + 0.15 = 1.6; the pedal counts in either
    // direction.
    hum->pitch = 0.7f + 1.5f * load + 0.15f * std::fabs(throttleInput);
}

void CarController::LateUpdate() {
    UpdateEngineSound();
    for (int i = 0; i < 4; ++i) {
        if (!wheels[i] || !wheelModels[i]) continue;
        Vector3 p;
        Quaternion q;
        wheels[i]->GetWorldPose(p, q);
        wheelModels[i]->SetPositionAndRotation(p, q);
    }
}

void CarController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("canControl", canControl);
    t("engineRunning", engineRunning);
    t.Show("speed", [this] { return speed(); });
    t.Show("steerAngle", steerAngle_);
    t.Show("isStopping", stop_.active);
    t.Show("maxSpeed", settings.maxSpeed);
    t.Copied(wheels);
    t.Copied(wheelModels);
    t.Copied(brakeLights);
    t.Copied(engineSound);
    t.Copied(settings);
    t.Copied(startOnThrottle);
    t.Copied(useInput);
}
