#include "platform/vehicles/TankController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/PedalInput.h"

void TankController::KillEngine() {
    engineRunning = false;
    driveInput = turnInput = 0;
}

float TankController::speedKmh() const { return std::fabs(speed) * 3.6f; }

bool TankController::ProbeGround(Rigidbody& rb) {
    // From the centre of mass down past the lowest point of the hull.
    gameObject()->GetComponentsInChildren(colliders_);
    Vector3 from = rb.worldCenterOfMass();
    float bottom = from.y;
    for (Collider* c : colliders_)
        if (!c->isTrigger && c->attachedRigidbody() == &rb) bottom = std::min(bottom, c->bounds().min().y);
    float reach = from.y - bottom + groundProbe;
    Physics::RaycastAll(from, Vector3::down(), hits_, reach, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    for (const RaycastHit& h : hits_)
        if (h.rigidbody != &rb) return true;
    return false;
}

void TankController::FixedUpdate() {
    auto* rb = GetComponent<Rigidbody>();
    if (!rb || rb->isKinematic) return;
    const float dt = Time::fixedDeltaTime;
    if (useInput && canControl) {
        driveInput = PedalInput("Vertical");
        turnInput = PedalInput("Horizontal");
    }
    const bool driving = canControl && engineRunning;
    float drive = driving ? driveInput : 0.0f;
    direction = driving ? turnInput : 0.0f;

    grounded_ = ProbeGround(*rb);
    Transform* t = transform();
    Vector3 v = rb->velocity();
    Vector3 fwd = t->forward(), right = t->right(), up = t->up();
    float along = Vector3::Dot(v, fwd);
    if (!grounded_) {
        speed = trackSpeed_ = along;
        return;
    }
    float wanted = drive >= 0 ? drive * maxForwardSpeed : drive * maxReverseSpeed;
    // Idle tracks brake harder than the engine accelerates.
    float rate = drive == 0 ? acceleration * 2 : acceleration;
    // The tracks keep their own speed so hull friction on the ground does not eat it; a wall
    // that stops the hull stops the tracks too.
    if (std::fabs(along - trackSpeed_) > 2) trackSpeed_ = along;
    trackSpeed_ = Mathf::MoveTowards(trackSpeed_, wanted, rate * dt);
    speed = trackSpeed_;
    float side = Vector3::Dot(v, right) * std::exp(-trackGrip * dt);
    float vertical = Vector3::Dot(v, up);
    rb->SetVelocity(fwd * trackSpeed_ + right * side + up * vertical);

    Vector3 w = rb->angularVelocity();
    float yawRate = direction * turnRate * Mathf::Deg2Rad;
    // Reversing tracks turn the hull the way the stick points, as a car would.
    if (speed < -0.5f) yawRate = -yawRate;
    rb->SetAngularVelocity(w - up * Vector3::Dot(w, up) + up * yawRate);
}

void TankController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("canControl", canControl);
    t("engineRunning", engineRunning);
    t.Show("speed", speed);
    t.Show("direction", direction);
    t.Show("grounded", grounded_);
    t.Copied(maxForwardSpeed);
    t.Copied(maxReverseSpeed);
    t.Copied(acceleration);
    t.Copied(turnRate);
    t.Copied(trackGrip);
    t.Copied(groundProbe);
    t.Copied(useInput);
}
