#pragma once
// A raycast wheel on the nearest Rigidbody up the hierarchy. Each physics step it casts a ray
// down its object's -up axis from a radius above its attach point (the object's position plus
// `center`) to suspensionDistance + radius below it, against everything but its own body
// (triggers ignored, layers per the collision matrix of the wheel's layer). On the ground it
// pushes the body up with the spring and damper at the contact point and applies grip along
// the wheel's heading (the object's forward turned by steerAngle about its up) and sideways,
// limited by the suspension force times the friction curves. Pushed past full compression, it
// stops the body pressing in and eases it back out. Motor torque spins the wheel up; brake
// torque holds it.
//
// Friction is a simplified model: the contact is held (up to the grip limit) so the wheel
// rolls without slipping and without sliding sideways; the friction curves give the grip
// limit as a function of the slip measured at the start of the step, and grip used along the
// wheel is taken from the grip across it. The wheel takes no part in collisions or queries.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;

class WheelCollider final : public Collider {
    TT_COMPONENT(WheelCollider)
    void ListFields(FieldTable& t) override;

    Vector3 center;
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    float mass = 20;
    float wheelDampingRate = 0.25f;  // N m per rad/s, slows a free wheel
    WheelFrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.5f, 1};
    WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    float motorTorque = 0;  // N m, positive drives forward
    float brakeTorque = 0;  // N m, never negative
    float steerAngle = 0;   // degrees about the object's up, positive turns right

    float rpm() const;
    bool isGrounded() const { return wr_.grounded; }
    // The wheel's centre and rotation (steer and spin included), for placing the wheel model.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // False while airborne.
    bool GetGroundHit(WheelHit& hit) const;

  protected:
    void GetShapeSettings(ShapeSettings& out) const override;
    btCollisionShape* CreateShape(Vector3 lossyScale, bool onBody) const override;
    WheelCollider* AsWheel() override { return this; }

  private:
    friend class PhysicsWorld;
    // One step of suspension and grip on the body it belongs to.
    void Simulate(PhysicsWorld& world, Rigidbody& owner, btRigidBody& body, float dt);
    void SpinFree(float dt, float motor, float brake);
    bool Valid(float& motor, float& brake);

    struct WheelState {
        float angularVelocity = 0;  // rad/s about the axle
        float spinDegrees = 0;
        float travel = -1;  // attach point to wheel centre, 0..suspensionDistance; -1 before the first step
        bool grounded = false;
        bool warned = false;  // bad settings logged
        WheelHit hit;
    };
    RuntimeState<WheelState> wr_;
};
