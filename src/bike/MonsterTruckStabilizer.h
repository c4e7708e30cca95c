#pragma once
// Keeps a heavy wheeled vehicle on its wheels: a lower centre of mass, a righting turn and
// torque once it leans past `maxTiltAngle`, and a steady press onto the road.
#include "platform/core/Component.h"

class Rigidbody;

class MonsterTruckStabilizer : public Behaviour {
    TT_COMPONENT(MonsterTruckStabilizer)
    void ListFields(FieldTable& t) override;

    Ref<Rigidbody> rb;
    float stabilizerStrength = 5000;
    float tiltCorrectionSpeed = 2;
    float maxTiltAngle = 30;  // degrees from upright
    float downForce = 50;     // m/s² along the body's down

    // Degrees between the body's up and world up.
    float tilt() const;

    void Start() override;
    void FixedUpdate() override;
};
