// The joint half of the physics world: Bullet constraints follow the bodies they tie.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
// The joint's frame in the world: on its anchor, x along its axis, y as near its second axis as
// a right angle allows.
btTransform WorldFrame(const Transform& t, Vector3 anchor, Vector3 axis, Vector3 second) {
    Vector3 x = Vector3::Normalize(t.TransformDirection(axis));
    if (x == Vector3::zero()) x = t.right();
    Vector3 y = Vector3::ProjectOnPlane(t.TransformDirection(second), x);
    // A second axis parallel to x projects to almost nothing, so a world axis stands in: up, or
    // forward when x is itself steep. With no rotation and both axes (0,1,0), x.y is 1, so y
    // becomes (0,0,1) and z (1,0,0).
    if (y.sqrMagnitude() < 1e-8f) y = Vector3::ProjectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward(), x);
    y = Vector3::Normalize(y);
    const btVector3 bx = ToBt(x), by = ToBt(y), bz = bx.cross(by);
    // btMatrix3x3 takes its values row by row, so the three axes end up as the columns.
    const btMatrix3x3 basis(bx.x(), by.x(), bz.x(), bx.y(), by.y(), bz.y(), bx.z(), by.z(), bz.z());
    return btTransform(basis, ToBt(t.TransformPoint(anchor)));
}
}  // namespace

void PhysicsWorld::AddJoint(Joint* j) {
    if (j->rt_.world) return;
    j->rt_.world = this;
    joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    if (j->rt_.world != this) return;
    DropConstraint(j);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
    j->rt_.Reset();
}

// Bullet's world keeps a raw pointer to the constraint, so it is removed there before being
// deleted; the feedback goes last because the constraint points at it. The joint stays in joints_,
// so callers may do this while walking that list.
void PhysicsWorld::DropConstraint(Joint* j) {
    auto& s = j->rt_;
    if (s.constraint) {
        bullet().removeConstraint(s.constraint);
        delete s.constraint;
        s.constraint = nullptr;
    }
    delete static_cast<btJointFeedback*>(s.feedback);
    s.feedback = nullptr;
    s.builtA = s.builtB = nullptr;
}

void PhysicsWorld::DropConstraintsOf(const btRigidBody* body) {
    for (Joint* j : joints_)
        if (j->rt_.constraint && (j->rt_.builtA == body || j->rt_.builtB == body)) DropConstraint(j);
}

void PhysicsWorld::UpdateJoints() {
    auto SimulatedBody = [](const Rigidbody* rb) -> btRigidBody* {
        btRigidBody* body = rb ? rb->rt_.body : nullptr;
        return body && body->isInWorld() ? body : nullptr;
    };
    for (Joint* j : joints_) {
        auto& s = j->rt_;
        // A broken joint stays listed until it is removed; without this check it would be built
        // again.
        if (s.broken) continue;
        btRigidBody* a = SimulatedBody(j->GetComponent<Rigidbody>());
        btRigidBody* b = j->connectedBody ? SimulatedBody(j->connectedBody.Get()) : nullptr;
        // No second body is fine only when none is connected: the joint then ties a to the world.
        // A connected body not yet simulated makes the joint wait.
        const bool ready = a && (b || !j->connectedBody) && a != b;
        if (s.constraint && (!ready || s.builtA != a || s.builtB != b)) DropConstraint(j);
        if (!s.constraint && ready) BuildJoint(j, a, b);
    }
}

void PhysicsWorld::BuildJoint(Joint* j, btRigidBody* a, btRigidBody* b) {
    auto& s = j->rt_;
    const btTransform world = WorldFrame(*j->transform(), j->anchor, j->axis, j->SecondaryAxis());
    const btTransform frameA = a->getWorldTransform().inverse() * world;
    // Both frames describe the same world pose, so the joint starts with no error. Unrotated, with
    // the anchor at x = 3, a at 2 and b at 5, the origins are 1 and -2.
    const btTransform frameB = b ? b->getWorldTransform().inverse() * world : world;
    s.constraint = j->CreateConstraint(*a, b, frameA, frameB);
    auto* feedback = new btJointFeedback();
    s.feedback = feedback;
    s.constraint->setJointFeedback(feedback);
    s.constraint->enableFeedback(true);
    s.builtA = a;
    s.builtB = b;
    // Jointed parts never collide with each other (a thigh inside its hip).
    bullet().addConstraint(s.constraint, true);
    // A sleeping body would not respond to its new constraint.
    a->activate(true);
    if (b) b->activate(true);
}

void PhysicsWorld::BreakOverloadedJoints() {
    broken_.clear();
    for (Joint* j : joints_) {
        auto& s = j->rt_;
        if (!s.constraint) continue;
        const float force = j->currentForce().magnitude();
        const float torque = j->currentTorque().magnitude();
        // A load equal to the limit holds: with breakForce 100, 100 stays and 101 breaks.
        if (!(force > j->breakForce) && !(torque > j->breakTorque)) continue;
        // Listeners get the force even when it was the torque that broke the joint.
        s.lastBreakForce = force;
        DropConstraint(j);
        s.broken = true;
        broken_.push_back(Ref<Joint>(j));
    }
    // Listeners may add or remove joints: raise after the walk.
    for (auto& ref : broken_) {
        Joint* j = ref.Get();
        // A listener called earlier in this loop may have destroyed this joint.
        if (!j) continue;
        j->onJointBreak.Invoke(j->rt_.lastBreakForce);
        Destroy(j);
    }
    broken_.clear();
}
