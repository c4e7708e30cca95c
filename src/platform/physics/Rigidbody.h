#pragma once
// A simulated body. It moves its object's transform after every physics step; moving the
// transform yourself teleports the body (velocity kept). Its shape is made of the colliders in
// its object and children (up to the next body down the hierarchy).
//
// Settings are plain fields read at every step. Forces added with AddForce and friends are
// gathered and applied at the next step, so velocity() only changes after a step. Gravity,
// forces and drag are applied by us, not by Bullet: v <- (v + dv) / (1 + drag * dt).
// Bad input (NaN or infinite vectors, a mass that is not positive) is logged and ignored.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTag.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;
class btCollisionShape;
class PhysicsWorld;

class Rigidbody final : public Component {
    TT_COMPONENT(Rigidbody)
    void ListFields(FieldTable& t) override;
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;             // per second, linear
    float angularDrag = 0.05f;  // per second, angular
    bool useGravity = true;
    bool isKinematic = false;  // moved only by MovePosition/MoveRotation or its transform
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7;  // radians per second

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vector3 w);

    // The body's pose; setting it teleports the body and its transform now.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    // Kinematic bodies travel there during the next step (pushing what they meet);
    // dynamic bodies are put there at the next step.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    // Local to the object. Computed from the colliders (volume-weighted) until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 localPoint);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments of inertia, kg m^2.
    Vector3 inertiaTensor() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Force mode: d(omega) = I^-1 * torque * dt; Acceleration: d(omega) = torque * dt;
    // Impulse: d(omega) = I^-1 * torque; VelocityChange: d(omega) = torque.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // The force plus the torque it makes about the centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Pushes the centre of mass away from (center - up * upwardsModifier) with a strength
    // falling linearly from `force` at the centre to 0 at `radius` (radius 0: no falloff).
    // Bodies whose centre of mass is farther than radius from the centre are not pushed.
    void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    bool CanBeDisabled() const override { return false; }

  private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class WheelCollider;

    bool Accepts(Vector3 v, const char* what) const;
    void Accumulate(Vector3 linear, ForceMode mode);
    void AccumulateTorque(Vector3 angular, ForceMode mode);
    void TouchBody();  // wakes the simulated body, if any
    bool HasPendingForces() const;
    void ClearPendingForces();

    Vector3 customCenterOfMass_;
    bool hasCustomCenterOfMass_ = false;

    // The body's simulation state; a copy starts afresh.
    struct BodyState {
        PhysicsWorld* world = nullptr;
        int index = -1;                        // slot in the world's body list
        int pendingSlot = -1;                  // slot in the world's pending list while waiting to be built
        int rebuildSlot = -1;                  // slot in the world's rebuild list while its colliders changed
        btRigidBody* body = nullptr;           // owned
        btCollisionShape* compound = nullptr;  // owned; null when the body uses its collider's shape
        PhysicsTag tag;
        std::vector<Collider*> colliders;  // every collider (solid, trigger, wheel) it carries
        Vector3 comPosition;               // centre-of-mass frame relative to the body pose
        Quaternion comRotation;
        Vector3 inertiaPerKg{1.0f / 6, 1.0f / 6, 1.0f / 6};
        unsigned seenChange = 0;
        Transform* seenParent = nullptr;
        int depth = 0;
        // settings as last applied to Bullet
        float appliedMass = 1, appliedDrag = 0, appliedAngularDrag = 0.05f;
        bool appliedKinematic = false;
        RigidbodyConstraints appliedConstraints = RigidbodyConstraints::None;
        CollisionDetectionMode appliedDetection = CollisionDetectionMode::Discrete;
        // gathered until the next step
        Vector3 force, acceleration, impulse, velocityChange;
        Vector3 torque, angularAcceleration, angularImpulse, angularVelocityChange;
        bool hasMovePosition = false, hasMoveRotation = false, movedThisStep = false;
        Vector3 movePosition;
        Quaternion moveRotation;
        // state kept while the body is not simulated
        Vector3 velocity, angularVelocity;
        Vector3 preStepVelocity;                              // entering Bullet's step (forces applied)
        Vector3 stepStartVelocity, stepStartAngularVelocity;  // before this step's forces
        // the last two simulated poses, for interpolation
        Vector3 previousPosition, currentPosition;
        Quaternion previousRotation, currentRotation;
        bool hasHistory = false;
    };
    RuntimeState<BodyState> rt_;
};

// Puts the object at the pose, and its body (if it has one) there too and at rest: a teleport
// that leaves nothing moving (placing a vehicle at a start point).
void PlaceAtRest(GameObject& go, Vector3 position, Quaternion rotation);

