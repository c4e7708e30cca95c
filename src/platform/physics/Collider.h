#pragma once
// The base of every collider. A collider belongs to the nearest Rigidbody up its hierarchy (it
// then moves with that body: solid ones join the body's shape at their pose relative to it,
// triggers follow it); without one it is static. A collider is in the world while it is enabled
// and its object is active; disabling it, deactivating or destroying its object ends its
// contacts at once (exit callbacks are sent to the other side).
//
// Changes to the settings of a collider (size, radius, trigger flag, mesh, layer, transform)
// reach the world at the next physics step or Physics::SyncTransforms. Bad settings (zero size,
// NaN, an empty mesh) are logged and the collider takes no part until they are fixed.
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTag.h"

class btCollisionShape;
class btCollisionObject;
class PhysicsWorld;
class Rigidbody;
class WheelCollider;

class Collider : public Component {
  public:
    void ListFields(FieldTable& t) override;
    Collider() = default;
    ~Collider() override;

    bool isTrigger = false;

    // World-space box around the collider; a zero box at the object's position while the
    // collider is not in the world.
    Bounds bounds() const;
    Rigidbody* attachedRigidbody() const;
    // True while the collider has a valid shape in the world.
    bool isInWorld() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the shape is built from; a change rebuilds it.
    struct ShapeSettings {
        std::array<float, 8> values{};
        const void* data = nullptr;
        friend bool operator==(const ShapeSettings&, const ShapeSettings&) = default;
    };

  protected:
    virtual void GetShapeSettings(ShapeSettings& out) const = 0;
    // A new Bullet shape at the given scale, or null after logging why the settings are unusable.
    // onBody: the shape will move with a rigid body (so it must be convex).
    virtual btCollisionShape* CreateShape(Vector3 lossyScale, bool onBody) const = 0;
    // Where the shape sits in the object's local space.
    virtual Vector3 shapeCenter() const { return Vector3::zero(); }
    virtual WheelCollider* AsWheel() { return nullptr; }

    // A short description for log lines: type and object name.
    std::string Describe() const;

  private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    // The collider's place in the world. A copy (tree copies use the copy constructor) starts
    // outside the world.
    struct ColliderState {
        PhysicsWorld* world = nullptr;  // the world it is registered with
        int index = -1;                 // slot in the world's collider list
        int pendingSlot = -1;           // slot in the world's pending list while waiting to be built
        bool isWheel = false;
        btCollisionShape* shape = nullptr;    // owned; null while unbuilt or unusable
        btCollisionObject* object = nullptr;  // owned; static colliders and triggers only
        Rigidbody* body = nullptr;            // the body it belongs to
        Rigidbody* owner = nullptr;           // the body above it, as of ownerEpoch
        uint64_t ownerEpoch = ~uint64_t{0};
        int childIndex = -1;                  // its child slot in the body's compound shape
        PhysicsTag tag;
        bool badSettings = false;  // the last build failed; not retried until they change
        ShapeSettings builtSettings;
        Vector3 builtScale;
        bool builtTrigger = false;
        bool builtOnBody = false;
        unsigned seenChange = 0;
        int seenLayer = -1;
        Vector3 localPosition;  // pose relative to the body when it is a child shape
        Quaternion localRotation;
    };
    RuntimeState<ColliderState> rt_;
};
