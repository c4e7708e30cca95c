#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Sequential passes of the motor/brake/grip solve; four settle a locked or rolling wheel.
constexpr int kLongitudinalPasses = 4;
// Share of a bottomed-out wheel's depth below full compression recovered per step.
constexpr float kStopRecovery = 0.2f;
// How much of the sideways grip a wheel using all its forward grip loses.
constexpr float kCombinedShare = 0.75f;
}  // namespace

float WheelFrictionCurve::Grip(float slip) const {
    const float s = std::fabs(slip);
    float value = asymptoteValue;
    if (s <= extremumSlip)
        value = extremumValue;
    else if (s < asymptoteSlip && asymptoteSlip > extremumSlip)
        value = extremumValue +
                (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    return std::max(0.0f, value * stiffness);
}

void WheelCollider::ListFields(FieldTable& t) {
    Collider::ListFields(t);
    t("center", center);
    t("radius", radius);
    t("suspensionDistance", suspensionDistance);
    t("motorTorque", motorTorque);
    t("brakeTorque", brakeTorque);
    t("steerAngle", steerAngle);
    t.Show("isGrounded", wr_.grounded);
    t.Show("rpm", [this] { return rpm(); });
    t.Copied(suspensionSpring);
    t.Copied(mass);
    t.Copied(wheelDampingRate);
    t.Copied(forwardFriction);
    t.Copied(sidewaysFriction);
}

void WheelCollider::GetShapeSettings(ShapeSettings& out) const {
    out.values = {};
}

btCollisionShape* WheelCollider::CreateShape(Vector3, bool) const {
    return nullptr;
}

float WheelCollider::rpm() const {
    return wr_.angularVelocity * 60.0f / (2 * Mathf::PI);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    const float travel = wr_.travel < 0 ? suspensionDistance : wr_.travel;
    position = t->TransformPoint(center) - t->up() * travel;
    rotation = t->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(wr_.spinDegrees, Vector3::right());
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!wr_.grounded) return false;
    hit = wr_.hit;
    return true;
}

bool WheelCollider::Valid(float& motor, float& brake) {
    const bool settings = std::isfinite(radius) && radius > 0 && std::isfinite(suspensionDistance) &&
                          suspensionDistance >= 0 && std::isfinite(mass) && mass > 0 &&
                          std::isfinite(suspensionSpring.spring) && suspensionSpring.spring >= 0 &&
                          std::isfinite(suspensionSpring.damper) && suspensionSpring.damper >= 0 &&
                          std::isfinite(suspensionSpring.targetPosition) && std::isfinite(steerAngle) &&
                          IsFinite(center) && std::isfinite(wheelDampingRate);
    const bool torques = std::isfinite(motorTorque) && std::isfinite(brakeTorque);
    if ((!settings || !torques) && !wr_.warned)
        Debug::LogWarning(Describe() +
                          (settings ? ": motor or brake torque is not a finite number; taken as 0"
                                    : ": radius, suspension, mass or steering is not usable; the wheel "
                                      "does nothing until fixed"));
    wr_.warned = !settings || !torques;
    motor = std::isfinite(motorTorque) ? motorTorque : 0;
    brake = std::isfinite(brakeTorque) ? std::max(0.0f, brakeTorque) : 0;
    return settings;
}

void WheelCollider::SpinFree(float dt, float motor, float brake) {
    const float inertia = 0.5f * mass * radius * radius;
    float w = wr_.angularVelocity + (motor - wheelDampingRate * wr_.angularVelocity) / inertia * dt;
    const float stop = brake / inertia * dt;
    w = std::fabs(w) <= stop ? 0 : w - std::copysign(stop, w);
    wr_.angularVelocity = w;
}

void WheelCollider::Simulate(PhysicsWorld& world, Rigidbody& owner, btRigidBody& body, float dt) {
    float motor = 0, brake = 0;
    if (!Valid(motor, brake)) {
        wr_.grounded = false;
        return;
    }
    const Transform* t = transform();
    const Vector3 up = t->up();
    const Vector3 attach = t->TransformPoint(center);
    const float travelMax = suspensionDistance;
    RaycastHit ground;
    const int mask = Physics::GetLayerCollisionMask(gameObject()->layer);
    // The ray starts a wheel radius above the attach point, so a bottomed-out wheel whose
    // attach point has been pushed into the road still finds it and lifts the body out.
    const float lead = radius;
    wr_.grounded =
        world.RayClosest(ToBt(attach + up * lead), ToBt(-up), lead + travelMax + radius, mask, false, ground, &owner);
    if (!wr_.grounded) {
        wr_.travel = travelMax;
        SpinFree(dt, motor, brake);
        wr_.spinDegrees = Mathf::Repeat(wr_.spinDegrees + wr_.angularVelocity * dt * Mathf::Rad2Deg, 360);
        return;
    }
    const float reach = ground.distance - lead - radius;  // below 0: the ground is above full compression
    wr_.travel = std::clamp(reach, 0.0f, travelMax);
    const float compression = travelMax - wr_.travel;

    const btVector3 contact = ToBt(ground.point);
    const btVector3 relPos = contact - body.getCenterOfMassPosition();
    const btVector3 upBt = ToBt(up);
    Rigidbody* groundBody = ground.rigidbody;
    btRigidBody* groundBt = groundBody && !groundBody->rt_.appliedKinematic ? groundBody->rt_.body : nullptr;
    const btVector3 groundVelocity =
        groundBody ? ToBt(groundBody->GetPointVelocity(ground.point)) : btVector3(0, 0, 0);
    const auto contactVelocity = [&] { return body.getVelocityInLocalPoint(relPos) - groundVelocity; };

    // Suspension: spring about the target position plus damper, never pulling. The damper reads
    // the body's motion as the step began, so this step's gravity does not count as compression.
    const btVector3 startVelocity = ToBt(owner.rt_.stepStartVelocity) +
                                    ToBt(owner.rt_.stepStartAngularVelocity).cross(relPos) - groundVelocity;
    const float compressionSpeed = -startVelocity.dot(upBt);
    const float upMass = 1 / body.computeImpulseDenominator(contact, upBt);
    float damperImpulse = suspensionSpring.damper * compressionSpeed * dt;
    const float damperLimit = std::fabs(compressionSpeed) * upMass;
    damperImpulse = std::clamp(damperImpulse, -damperLimit, damperLimit);
    const float springImpulse =
        suspensionSpring.spring * (compression - suspensionSpring.targetPosition * travelMax) * dt;
    float load = std::max(0.0f, springImpulse + damperImpulse);
    body.applyImpulse(upBt * load, relPos);
    if (reach < 0) {
        // Bottomed out: the stop takes whatever is still pressing in and eases the body back
        // out over a few steps, so the wheel never stays through the road.
        const float pressing = -contactVelocity().dot(upBt) + kStopRecovery * -reach / dt;
        if (pressing > 0) {
            body.applyImpulse(upBt * pressing * upMass, relPos);
            load += pressing * upMass;
        }
    }
    const float normalForce = load / dt;
    btVector3 pushed = upBt * load;  // everything given to the body, for the ground's reaction

    // Grip along the wheel's heading and sideways, on the ground plane.
    const Vector3 heading = Quaternion::AngleAxis(steerAngle, up) * t->forward();
    const Vector3 forwardDir = Vector3::ProjectOnPlane(heading, ground.normal).normalized();
    const Vector3 sideDir = Vector3::Cross(ground.normal, forwardDir).normalized();
    const float inertia = 0.5f * mass * radius * radius;
    float slipRatio = 0, slipAngle = 0;
    if (forwardDir == Vector3::zero() || sideDir == Vector3::zero()) {
        SpinFree(dt, motor, brake);
    } else {
        const btVector3 fwd = ToBt(forwardDir), side = ToBt(sideDir);
        const btVector3 v = contactVelocity();
        const float vf = v.dot(fwd), vs = v.dot(side);
        slipRatio = (wr_.angularVelocity * radius - vf) / std::max(std::fabs(vf), 1.0f);
        slipAngle = std::atan2(vs, std::fabs(vf));
        const float maxForward = forwardFriction.Grip(slipRatio) * normalForce * dt;
        const float maxSide = sidewaysFriction.Grip(slipAngle) * normalForce * dt;

        // Motor spins the wheel; grip ties its surface to the ground; the brake holds it.
        const float omega =
            wr_.angularVelocity + (motor - wheelDampingRate * wr_.angularVelocity) / inertia * dt;
        const float forwardMass = 1 / body.computeImpulseDenominator(contact, fwd);
        const float brakeLimit = brake * dt;
        float grip = 0, hold = 0;
        for (int pass = 0; pass < kLongitudinalPasses; ++pass) {
            float w = omega + (hold - grip * radius) / inertia;
            const float surfaceSlip = w * radius - (vf + grip / forwardMass);
            grip = std::clamp(grip + surfaceSlip / (1 / forwardMass + radius * radius / inertia), -maxForward,
                              maxForward);
            w = omega + (hold - grip * radius) / inertia;
            hold = std::clamp(hold - w * inertia, -brakeLimit, brakeLimit);
        }
        wr_.angularVelocity = omega + (hold - grip * radius) / inertia;

        // One tyre patch: what braking or driving uses of the grip is not there for cornering,
        // so a locked or spinning wheel slides sideways.
        const float used = maxForward > 0 ? std::min(1.0f, std::fabs(grip) / maxForward) : 0.0f;
        const float sideLimit = maxSide * std::sqrt(std::max(0.0f, 1 - used * used * kCombinedShare));
        const float sideMass = 1 / body.computeImpulseDenominator(contact, side);
        const float sideGrip = std::clamp(-vs * sideMass, -sideLimit, sideLimit);
        const btVector3 impulse = fwd * grip + side * sideGrip;
        body.applyImpulse(impulse, relPos);
        pushed += impulse;
    }
    if (groundBt) {
        groundBt->applyImpulse(-pushed, contact - groundBt->getCenterOfMassPosition());
        groundBt->activate(true);
    }
    wr_.spinDegrees = Mathf::Repeat(wr_.spinDegrees + wr_.angularVelocity * dt * Mathf::Rad2Deg, 360);

    WheelHit& hit = wr_.hit;
    hit.point = ground.point;
    hit.normal = ground.normal;
    hit.forwardDir = forwardDir;
    hit.sidewaysDir = sideDir;
    hit.force = normalForce;
    hit.forwardSlip = slipRatio;
    hit.sidewaysSlip = slipAngle;
    hit.collider = ground.collider;
}
