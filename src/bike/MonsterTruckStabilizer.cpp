/*
 * Lowers the body's centre of mass once at start, then on each physics step presses it down and,
 * only beyond the tilt limit, turns and twists it back towards world up.
 */
#include "bike/MonsterTruckStabilizer.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void MonsterTruckStabilizer::Start() {
    rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    // World down is turned into body space first, the space the centre of mass is kept in.
    if (rb) rb->SetCenterOfMass(rb->centerOfMass() + transform()->InverseTransformDirection(Vector3::down() * 0.5f));
}

float MonsterTruckStabilizer::tilt() const { return Vector3::Angle(transform()->up(), Vector3::up()); }

void MonsterTruckStabilizer::FixedUpdate() {
    if (!rb) return;
    const Vector3 up = transform()->up();
    const float dt = Time::fixedDeltaTime;
    // A hair of slack, so a lean of exactly the limit (give or take float rounding) is left alone.
    if (tilt() > maxTiltAngle + 1e-3f) {
        const Quaternion rotation = rb->rotation();
        // With a 0.02 s step and the default speed of 2, each step covers 0.04 of the remaining
        // lean, so the body eases upright.
        rb->MoveRotation(Quaternion::Slerp(rotation, Quaternion::FromToRotation(up, Vector3::up()) * rotation,
                                           dt * tiltCorrectionSpeed));
        rb->AddTorque(Vector3::Cross(up, Vector3::up()) * stabilizerStrength * dt, ForceMode::Acceleration);
    }
    rb->AddForce(-up * downForce, ForceMode::Acceleration);
}

void MonsterTruckStabilizer::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("maxTiltAngle", maxTiltAngle);
    t.Show("tilt", [this] { return tilt(); });
    t.Copied(rb);
    t.Copied(stabilizerStrength);
    t.Copied(tiltCorrectionSpeed);
    t.Copied(downForce);
}
