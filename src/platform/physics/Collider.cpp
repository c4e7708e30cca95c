/*
 * Enters a collider into the active physics world on enable and takes it out on disable, destroy
 * or destruction. All its standing there is kept in rt_, and the queries flush the world first if
 * this collider still waits to be built, so a question asked right after enabling sees the built
 * state.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

Collider::~Collider() {
    if (rt_.world) rt_.world->RemoveCollider(this, false);
}

void Collider::ListFields(FieldTable& t) {
    Component::ListFields(t);
    t("isTrigger", isTrigger);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->AddCollider(this);
}

void Collider::OnDisable() {
    if (rt_.world) rt_.world->RemoveCollider(this);
}

// Destroyed by a callback while leaving the world: nothing else will take it out.
void Collider::OnDestroy() {
    if (rt_.world) rt_.world->RemoveCollider(this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (rt_.world && rt_.pendingSlot >= 0) rt_.world->Flush();
    return rt_.body;
}

bool Collider::isInWorld() const {
    if (rt_.world && rt_.pendingSlot >= 0) rt_.world->Flush();
    // A solid collider on a body has no collision object of its own, so the body counts instead.
    return rt_.shape && (rt_.object || rt_.body);
}

Bounds Collider::bounds() const {
    if (rt_.world && rt_.pendingSlot >= 0) rt_.world->Flush();
    if (!rt_.shape) return Bounds(transform()->position(), Vector3::zero());
    btVector3 lo, hi;
    // Bullet measures the box at the shape's current pose.
    rt_.shape->getAabb(PhysicsWorld::ShapePose(*this), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

std::string Collider::Describe() const {
    return std::string(TypeName()) + " on '" + gameObject()->name + "'";
}
