#pragma once
// Plain records and enums of the physics layer: query hits, contacts, force modes, wheel data.
// Pointers in hits and contacts are valid while the objects live; do not keep them across frames
// (hold a Ref instead).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"

class Collider;
class Rigidbody;
class Transform;
class GameObject;

enum class QueryTriggerInteraction {
    UseGlobal,  // Physics::queriesHitTriggers decides
    Ignore,
    Collide,
};

enum class ForceMode {
    Force,           // dv = F / m * dt
    Acceleration,    // dv = a * dt
    Impulse,         // dv = I / m
    VelocityChange,  // dv = v
};

// Frozen axes are world axes.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Interpolate shows the pose between the last two physics steps from after Update until the
// next step; the body itself always keeps its simulated pose.
enum class RigidbodyInterpolation { None, Interpolate };

// Continuous sweeps fast bodies so they do not tunnel through thin colliders.
enum class CollisionDetectionMode { Discrete, Continuous };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, or null
    Transform* transform = nullptr;  // the body's transform when there is one, else the collider's
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points away from the other collider, into this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while penetrating
};

// What OnCollisionEnter/Stay/Exit receive, seen from the receiving side. Only valid during the call.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    GameObject* gameObject = nullptr;    // the other collider's object
    Rigidbody* rigidbody = nullptr;      // the other collider's body, or null
    Transform* transform = nullptr;      // the other body's transform, else the other collider's
    std::vector<ContactPoint> contacts;  // empty for exits
    Vector3 relativeVelocity;            // other's velocity minus ours, as they met (before the step)
    Vector3 impulse;                     // total impulse the other applied to us during the step

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

// Triangle data of a mesh collider (the render mesh lives elsewhere). Three indices per triangle.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

// The suspension spring of a wheel: force = spring * (compression - target) + damper * compression speed.
struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;  // 0 = fully extended, 1 = fully compressed
};

// Grip against slip: full grip (extremumValue) up to extremumSlip, then falling linearly to
// asymptoteValue at asymptoteSlip and flat beyond, all times stiffness. Forward slip is the slip
// ratio (wheel surface speed minus ground speed, over the ground speed, at least 1 m/s); sideways
// slip is the slip angle in radians.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    // Friction coefficient available at this slip.
    float Grip(float slip) const;
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0;  // suspension force this step, newtons
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};
