/*
 * Gives the rest of the program its handle on a simulated body, with rt_ as the state shared with
 * PhysicsWorld. Velocity and pose setters act at once on the Bullet body when there is one, while
 * forces and move targets only collect in rt_ until the next step. Getters prefer the Bullet body
 * and fall back to stored values or the transform. Bullet places a body by its centre of mass, so
 * poses are converted through comPosition and comRotation.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

Rigidbody::~Rigidbody() {
    // The world is handed a raw pointer to this object, so it has to let go before the memory
    // does.
    if (rt_.world) rt_.world->RemoveBody(this);
}

void Rigidbody::ListFields(FieldTable& t) {
    Component::ListFields(t);
    t("mass", mass);
    t("drag", drag);
    t("angularDrag", angularDrag);
    t("useGravity", useGravity);
    t("isKinematic", isKinematic);
    t.Show("constraints", [this] { return static_cast<int>(constraints); });
    t.Show("velocity", [this] { return velocity(); });
    t.Show("angularVelocity", [this] { return angularVelocity(); });
    t.Copied(constraints);
    t.Copied(interpolation);
    t.Copied(collisionDetectionMode);
    t.Copied(maxAngularVelocity);
    t.Copied(customCenterOfMass_);
    t.Copied(hasCustomCenterOfMass_);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (rt_.world) rt_.world->RemoveBody(this);
}

// Returns false after logging, and callers then leave before changing any state; `what` names the
// value in the message.
bool Rigidbody::Accepts(Vector3 v, const char* what) const {
    if (IsFinite(v)) return true;
    Debug::LogWarning("Rigidbody on '" + gameObject()->name + "': " + what + " " + v.ToString() +
                      " is not a finite number; ignored");
    return false;
}

void Rigidbody::TouchBody() {
    // appliedKinematic is what Bullet was last given; isKinematic may have been changed since and
    // not yet applied.
    if (rt_.body && !rt_.appliedKinematic) rt_.body->activate(true);
}

// ---- state ---------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    return rt_.body ? FromBt(rt_.body->getLinearVelocity()) : rt_.velocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (!Accepts(v, "velocity")) return;
    // Stored even when a body exists. On a kinematic body this is the only write, and velocity()
    // keeps reporting Bullet's value.
    rt_.velocity = v;
    if (rt_.body && !rt_.appliedKinematic) {
        // The linear factor scales each axis, so a factor of (1, 0, 1) turns (2, 3, 4) into (2, 0,
        // 4) and a locked axis gains no speed.
        rt_.body->setLinearVelocity(ToBt(v) * rt_.body->getLinearFactor());
        TouchBody();
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return rt_.body ? FromBt(rt_.body->getAngularVelocity()) : rt_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!Accepts(w, "angular velocity")) return;
    rt_.angularVelocity = w;
    if (rt_.body && !rt_.appliedKinematic) {
        rt_.body->setAngularVelocity(ToBt(w) * rt_.body->getAngularFactor());
        TouchBody();
    }
}

Vector3 Rigidbody::position() const {
    if (!rt_.body) return transform()->position();
    // Bullet's transform is the object pose times the centre-of-mass frame, so multiplying by the
    // inverse frame gives the pose back. Unrotated, with comPosition (0, 1, 0), a Bullet origin of
    // (5, 3, 0) gives (5, 2, 0).
    const btTransform pose = rt_.body->getWorldTransform() * ToBt(rt_.comPosition, rt_.comRotation).inverse();
    return FromBt(pose.getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!rt_.body) return transform()->rotation();
    return FromBt(rt_.body->getWorldTransform().getRotation() * ToBt(rt_.comRotation).inverse());
}

void Rigidbody::SetPosition(Vector3 p) {
    if (!Accepts(p, "position")) return;
    // The transform goes first because the teleport is given no pose of its own and takes it from
    // there.
    transform()->SetPosition(p);
    if (rt_.body) rt_.world->TeleportBodyToTransform(this);
}

void Rigidbody::SetRotation(Quaternion q) {
    if (!IsFinite(q)) {
        Debug::LogWarning("Rigidbody on '" + gameObject()->name +
                          "': rotation is not a finite number; ignored");
        return;
    }
    transform()->SetRotation(q);
    if (rt_.body) rt_.world->TeleportBodyToTransform(this);
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!Accepts(p, "MovePosition target")) return;
    // A later call before the step replaces the target; the flag is needed because a zero vector
    // is a valid target.
    rt_.movePosition = p;
    rt_.hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!IsFinite(q)) {
        Debug::LogWarning("Rigidbody on '" + gameObject()->name +
                          "': MoveRotation target is not finite; ignored");
        return;
    }
    rt_.moveRotation = Quaternion::Normalize(q);
    rt_.hasMoveRotation = true;
}

Vector3 Rigidbody::centerOfMass() const {
    // SetCenterOfMass only marks the body for rebuilding, so pending work is flushed before
    // comPosition is read.
    if (rt_.world) rt_.world->Flush();
    return rt_.body ? rt_.comPosition : customCenterOfMass_;
}

void Rigidbody::SetCenterOfMass(Vector3 localPoint) {
    if (!Accepts(localPoint, "centre of mass")) return;
    customCenterOfMass_ = localPoint;
    hasCustomCenterOfMass_ = true;
    if (rt_.world) rt_.world->MarkRebuild(this);
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = Vector3::zero();
    hasCustomCenterOfMass_ = false;
    if (rt_.world) rt_.world->MarkRebuild(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (rt_.world) rt_.world->Flush();
    if (!rt_.body) return transform()->TransformPoint(customCenterOfMass_);
    // The Bullet origin already is the centre of mass, so comPosition must not be added here.
    return FromBt(rt_.body->getWorldTransform().getOrigin());
}

Vector3 Rigidbody::inertiaTensor() const {
    if (rt_.world) rt_.world->Flush();
    // Scales with the mass last applied, so a new `mass` shows only once the world has applied it.
    // Without a body, the default 1/6 per kg and a mass of 6 give (1, 1, 1).
    return rt_.inertiaPerKg * (rt_.body ? rt_.appliedMass : mass);
}

// ---- forces --------------------------------------------------------------------------

void Rigidbody::Accumulate(Vector3 v, ForceMode mode) {
    // Each mode has its own sum because they differ in whether mass and the time step come in when
    // they are applied.
    switch (mode) {
        case ForceMode::Force:
            rt_.force += v;
            break;
        case ForceMode::Acceleration:
            rt_.acceleration += v;
            break;
        case ForceMode::Impulse:
            rt_.impulse += v;
            break;
        case ForceMode::VelocityChange:
            rt_.velocityChange += v;
            break;
    }
}

void Rigidbody::AccumulateTorque(Vector3 v, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            rt_.torque += v;
            break;
        case ForceMode::Acceleration:
            rt_.angularAcceleration += v;
            break;
        case ForceMode::Impulse:
            rt_.angularImpulse += v;
            break;
        case ForceMode::VelocityChange:
            rt_.angularVelocityChange += v;
            break;
    }
}

bool Rigidbody::HasPendingForces() const {
    const Vector3 z = Vector3::zero();
    // Tests the sums, not whether calls were made: forces of +5 and -5 on one axis cancel and
    // count as nothing pending.
    return !(rt_.force == z && rt_.acceleration == z && rt_.impulse == z && rt_.velocityChange == z &&
             rt_.torque == z && rt_.angularAcceleration == z && rt_.angularImpulse == z &&
             rt_.angularVelocityChange == z);
}

void Rigidbody::ClearPendingForces() {
    rt_.force = rt_.acceleration = rt_.impulse = rt_.velocityChange = Vector3::zero();
    rt_.torque = rt_.angularAcceleration = rt_.angularImpulse = rt_.angularVelocityChange = Vector3::zero();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (Accepts(force, "force")) Accumulate(force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // Turned to world axes with the rotation at the time of the call; turning the body before the
    // step does not redirect the force.
    if (Accepts(force, "force")) Accumulate(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (Accepts(torque, "torque")) AccumulateTorque(torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    if (Accepts(torque, "torque")) AccumulateTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    // Both inputs are checked before anything is added, so a bad position cannot leave the force
    // applied without its torque.
    if (!Accepts(force, "force") || !Accepts(position, "force position")) return;
    Accumulate(force, mode);
    // Lever arm cross force: (0, 0, 10) applied 2 units along +x from the centre of mass adds a
    // torque of (0, -20, 0).
    AccumulateTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !Accepts(center, "explosion centre"))
        return;
    const Vector3 com = worldCenterOfMass();
    const float distance = Vector3::Distance(com, center);
    // Range and falloff use the true centre; upwardsModifier only bends the direction. A negative
    // radius acts like 0.
    if (radius > 0 && distance > radius) return;
    // With force 100, radius 10 and distance 4 the strength is 100 * (1 - 0.4) = 60.
    const float strength = radius > 0 ? force * (1 - distance / radius) : force;
    Vector3 dir = (com - (center - Vector3::up() * upwardsModifier)).normalized();
    // A centre of mass exactly on the lowered centre has no direction away from it, so it is
    // pushed straight up.
    if (dir == Vector3::zero()) dir = Vector3::up();
    Accumulate(dir * strength, mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Spin adds omega cross arm: turning at (0, 1, 0), a point 2 units along +x gains (0, 0, -2).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

void Rigidbody::Sleep() {
    if (!rt_.body || rt_.appliedKinematic) return;
    // Velocities are cleared first so that waking later does not resume the old motion. Forces
    // already gathered in rt_ are kept.
    rt_.body->setLinearVelocity(btVector3(0, 0, 0));
    rt_.body->setAngularVelocity(btVector3(0, 0, 0));
    rt_.body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    TouchBody();
}

bool Rigidbody::IsSleeping() const {
    return rt_.body && rt_.body->getActivationState() == ISLAND_SLEEPING;
}

void PlaceAtRest(GameObject& go, Vector3 position, Quaternion rotation) {
    // Setting both parts first means the teleport in SetPosition already sees the final rotation.
    // Velocities are zeroed last, since a teleport keeps them.
    go.transform()->SetPositionAndRotation(position, rotation);
    if (Rigidbody* rb = go.GetComponent<Rigidbody>()) {
        rb->SetPosition(position);
        rb->SetRotation(rotation);
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
    }
}
