#pragma once
// The Bullet world behind one PhysicsSystem, and the registry of the components in it.
// Internal to the physics module: components and the Physics queries talk to it.
//
// A physics step, in order:
//   1. Flush: components enabled since the last step get their Bullet objects.
//   2. Sync: moved transforms teleport bodies and move static colliders and triggers; changed
//      settings (mass, kinematic, constraints, sizes, layers, the matrix) are applied.
//   3. Bodies: gathered forces, gravity and drag change velocities; kinematic moves are set up.
//   4. Wheels: suspension and grip impulses, wheel by wheel.
//   5. Bullet steps once by exactly the fixed step.
//   6. Write-back: simulated poses go to the transforms (parents before children).
//   7. Joints: those pulled harder than their limits break.
//   8. Contacts: gathered per collider pair and dispatched (see ContactTracker).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsTag.h"
#include "platform/physics/PhysicsTypes.h"

class Collider;
class Joint;
class Rigidbody;
class WheelCollider;

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running PhysicsSystem, or null.
    static PhysicsWorld* Active();

    // Component membership (OnEnable / OnDisable). Adding is lazy; removing is immediate and
    // ends the component's contacts.
    void AddCollider(Collider* c);
    // sendExits false: the collider is being torn down; its pairs are dropped silently.
    void RemoveCollider(Collider* c, bool sendExits = true);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);

    void Flush();
    void Sync();
    void Step(float dt);
    // Interpolated poses for bodies that ask for them (after Update, before LateUpdate).
    void ShowInterpolatedPoses();
    // Puts interpolated bodies back at their simulated pose (at the start of a frame), so the
    // fixed steps, wheels and game code work from where the bodies really are.
    void ShowSimulatedPoses();
    // A new, empty Bullet world; the components stay registered and are rebuilt into it.
    void Reset();
    // Takes every component out (they no longer belong to any world).
    void ReleaseAll();

    // Queries (the Physics facade validates the arguments).
    bool RayClosest(const btVector3& from, const btVector3& dir, float maxDistance, int mask,
                    bool hitTriggers, RaycastHit& hit, const Rigidbody* ignore = nullptr);
    int RayAll(const btVector3& from, const btVector3& dir, float maxDistance, int mask, bool hitTriggers,
               std::vector<RaycastHit>& out);
    bool Sweep(const btConvexShape& shape, const btTransform& start, const btVector3& dir, float maxDistance,
               float shapeRadius, int mask, bool hitTriggers, RaycastHit& hit);
    int OverlapSphere(const btVector3& center, float radius, int mask, bool hitTriggers,
                      std::vector<Collider*>* out);

    // Pose of a collider's shape in the world (position includes the shape centre).
    static btTransform ShapePose(const Collider& c);
    static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);
    static const PhysicsTag* TagOf(const btCollisionObject* obj);
    static void FillHit(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal,
                        float distance);

    btDiscreteDynamicsWorld& bullet() { return *bullet_->world; }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int contactPairCount() const { return contacts_.pairCount(); }
    int jointCount() const { return static_cast<int>(joints_.size()); }

    // Deliver a body's moved pose to its transform, its child shapes and its triggers.
    void WriteBodyToTransform(Rigidbody* rb, const btTransform& worldCom);
    // Keep a body's Bullet pose in step with where its transform now is.
    void TeleportBodyToTransform(Rigidbody* rb);
    // The body's colliders or centre of mass changed: rebuild its shape before Bullet next uses it.
    void MarkRebuild(Rigidbody* rb);

  private:
    struct Bullet {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher{&config};
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        std::unique_ptr<btOverlapFilterCallback> filter;
        std::unique_ptr<btDiscreteDynamicsWorld> world;
    };
    std::unique_ptr<Bullet> MakeBullet();

    void Refresh(Collider* c);
    void Unplace(Collider* c, bool rebuildOwner);
    void Place(Collider* c);
    void DestroyShape(Collider* c);
    Rigidbody* FindOwner(Collider* c);
    void UpdateColliderTag(Collider* c);
    void UpdatePlacedPose(Collider* c);

    void CreateBody(Rigidbody* rb);
    void DestroyBody(Rigidbody* rb);
    void RebuildBodyShape(Rigidbody* rb);
    void ApplyBodySettings(Rigidbody* rb);
    // Kinematic or dynamic as the body asks, CCD as it asks; (re)joins the Bullet world.
    void ApplyBodyType(Rigidbody* rb);
    void ReAdd(btCollisionObject* obj);
    void SortBodies();

    // Joints follow their bodies: built once both are simulated, dropped when one goes.
    void UpdateJoints();
    void BuildJoint(Joint* j, btRigidBody* a, btRigidBody* b);
    void DropConstraint(Joint* j);
    void DropConstraintsOf(const btRigidBody* body);
    void BreakOverloadedJoints();

    void ApplyForces(float dt);
    void SimulateWheels(float dt);
    void WriteBack();
    void CheckMatrix();

    void MarkDirty(Collider* c);
    void MarkDirty(Rigidbody* rb);

    struct BodyPart {
        Collider* collider;
        btTransform local;  // shape pose relative to the body pose
        float weight;       // share of the body's mass
    };

    std::unique_ptr<Bullet> bullet_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<WheelCollider*> wheels_;
    bool wheelsReversed_ = false;
    std::vector<Joint*> joints_;
    std::vector<Ref<Joint>> broken_;
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    std::vector<Rigidbody*> rebuildBodies_;
    bool dirty_ = false;
    bool bodiesUnsorted_ = false;
    uint64_t bodyChanges_ = 0;  // bodies added or removed: owners may have changed
    unsigned seenMatrix_ = 0;
    float stepTime_ = 0.02f;
    ContactTracker contacts_;
    std::unique_ptr<btSphereShape> probeShape_;  // OverlapSphere's probe, never in the world
    std::unique_ptr<btCollisionObject> probe_;
    std::vector<Collider*> scratchColliders_;
    std::vector<BodyPart> parts_;
};
