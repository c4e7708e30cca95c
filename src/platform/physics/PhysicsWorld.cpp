/*
 * Keeps a Bullet world in step with the Collider and Rigidbody components registered here. Adding,
 * removing or changing a component mostly just queues it; Flush then builds the Bullet objects,
 * bodies before colliders before body shapes. Step is the main path: Sync takes over what game
 * code changed, forces and wheels set velocities, Bullet simulates, WriteBack moves the
 * transforms, and contacts are dispatched last. Transform change counts, remembered as seenChange,
 * tell moves made by game code from those written here. Queries flush the queues first and turn
 * Bullet objects back into colliders through their PhysicsTag.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {
// Bullet's deactivation thresholds are tuned for much larger worlds; these let slow bodies
// (a rolling ball, a creeping car) keep moving.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;
// Given to bodies and to separately placed colliders alike. Bullet by default multiplies the two
// frictions at a contact, so two of these objects meet with 0.6 * 0.6 = 0.36.
constexpr float kFriction = 0.6f;

// A layer outside 0 to 31 gives 0, which matches no mask, and the range check also avoids an
// undefined shift. Layer 3 gives 8.
uint32_t LayerBit(int layer) {
    return (layer >= 0 && layer < 32) ? (1u << layer) : 0u;
}

// The result is copied into tags, so a later change to the matrix has no effect on an object until
// CheckMatrix refreshes its tag.
uint32_t CollidesWith(int layer) {
    return static_cast<uint32_t>(Physics::GetLayerCollisionMask(layer));
}

// Whether Bullet should look at the pair at all. Mirrors the callback rules: triggers need a
// body on one side, solid pairs need a dynamic body, and the matrix must allow the layers.
bool ShouldPair(const PhysicsTag& a, const PhysicsTag& b) {
    // Keeps a trigger carried by a body from pairing with that same body. Two static objects both
    // have a null body, so null must not count as a match.
    if (a.body && a.body == b.body) return false;
    // A body's tag holds the union of its colliders' layers, so this is a coarse test for the
    // object as a whole: a pair passes as soon as one layer on each side fits the other's mask.
    if (!(a.collidesWith & b.layerBits) || !(b.collidesWith & a.layerBits)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
}

// Bullet asks this when it is about to create an overlapping pair, not again while the pair lives.
// A change to a tag therefore needs the object taken out and added again, as ReAdd and
// ApplyBodyType do.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsTag* a = PhysicsWorld::TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsTag* b = PhysicsWorld::TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && ShouldPair(*a, *b);
    }
};

// First filter of the queries, working on the object's tag. For a body with several colliders it
// only says that some collider may fit the mask; the callbacks check the collider actually hit
// with InMask.
bool Admit(const PhysicsTag* tag, int mask, bool hitTriggers, const Rigidbody* ignore) {
    if (!tag) return false;
    if (ignore && tag->body == ignore) return false;
    if (!(tag->layerBits & static_cast<uint32_t>(mask))) return false;
    return hitTriggers || !tag->trigger;
}

bool InMask(const Collider* c, int mask) {
    return (LayerBit(c->gameObject()->layer) & static_cast<uint32_t>(mask)) != 0;
}

// Serves only to share a body's mass among its colliders, so rough values are enough: other shapes
// count as their bounding box. A capsule is a cylinder plus a sphere; with radius 0.5 and half
// height 0.5 that is about 0.785 + 0.524 = 1.309.
float ShapeVolume(const btCollisionShape* shape) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return 8 * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape*>(shape)->getRadius();
            return 4.0f / 3.0f * SIMD_PI * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(shape);
            float r = c->getRadius();
            return SIMD_PI * r * r * (2 * c->getHalfHeight()) + 4.0f / 3.0f * SIMD_PI * r * r * r;
        }
        default: {
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 d = hi - lo;
            return d.x() * d.y() * d.z();
        }
    }
}

// Positions match within 1e-5 units, since the squared distance is compared. The absolute value of
// the dot product matters because q and -q are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) < 1e-6f;
}

// Ray length that stays inside the world's box (grown by pad), or -1 when the ray misses it.
float ClipToWorld(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& dir,
                  float maxDistance, float pad) {
    // Clips the ray against the three pairs of box planes, so a huge or infinite maxDistance
    // becomes a usable finite length. dir must have unit length for the result to be a distance.
    // If the grown box spans -10 to 10 on x, a ray from x = -20 along +x with maxDistance 1000
    // gets tMin 10 and tMax 30, and 30 is returned.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    const btVector3 grow(pad + 0.1f, pad + 0.1f, pad + 0.1f);
    lo -= grow;
    hi += grow;
    float tMin = 0, tMax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes would divide by zero. It either lies between them for its
        // whole length, and the axis sets no limit, or it misses the box.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return -1;
            continue;
        }
        float t1 = (lo[i] - from[i]) / dir[i], t2 = (hi[i] - from[i]) / dir[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1;
    }
    return tMax;
}

// Bullet multiplies velocity changes by this factor per world axis, so 0 freezes the axis and 1
// leaves it free.
btVector3 LinearFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// ---- query callbacks ----------------------------------------------------------------

// Where the segment from..to enters a box object, as a fraction of its length, with the face's
// world normal. A segment starting inside does not hit it, as with Bullet's own ray test.
bool SegmentEntersBox(const btCollisionObject& obj, const btBoxShape& box, const btVector3& from,
                      const btVector3& to, btScalar& fraction, btVector3& normal) {
    // Works in the box's own frame, where its faces lie at plus and minus half on each axis. With
    // half 1, a segment from x = -3 to x = 5 has d = 8, enters at (-1 + 3) / 8 = 0.25 and leaves
    // at 0.5, so fraction is 0.25 and the normal is -x.
    const btTransform& pose = obj.getWorldTransform();
    const btVector3 a = pose.invXform(from), d = pose.invXform(to) - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = -1, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
        btScalar face = -1;
        // Moving along the negative axis reaches the high face first, so the two fractions swap
        // and the normal's sign turns with them.
        if (t1 > t2) {
            std::swap(t1, t2);
            face = 1;
        }
        if (t1 > enter) {
            enter = t1;
            axis = i;
            side = face;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    // A start inside the box leaves enter below zero, or axis unset when the entry lies further
    // back than the initial -1. Both count as no hit.
    if (axis < 0 || enter < 0 || enter > 1) return false;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

// Ray test result collector with two modes: with all set it records each accepted hit, otherwise
// it keeps the nearest one in closest. The caller must set one of the two before the test.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const btVector3& f, const btVector3& t, float len, int m, bool trig, const Rigidbody* ign)
        : from(f), to(t), length(len), mask(m), triggers(trig), ignore(ign) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!Admit(PhysicsWorld::TagOf(obj), mask, triggers, ignore)) return false;
        // Bullet's iterative convex ray test is centimetres out on a box the size of a road,
        // enough to shake a car's suspension; boxes get an exact test here instead.
        if (obj->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        // Applies to objects whose whole shape is a box; a box inside a compound still goes
        // through Bullet's test. The hit is recorded right here and false is returned, so Bullet
        // does not test the same box again. The const_cast is needed because Bullet declares this
        // callback const.
        btScalar fraction;
        btVector3 normal;
        if (SegmentEntersBox(*obj, *static_cast<const btBoxShape*>(obj->getCollisionShape()), from, to, fraction,
                             normal) &&
            fraction < m_closestHitFraction) {
            btCollisionWorld::LocalRayResult r(obj, nullptr, normal, fraction);
            const_cast<RayCallback*>(this)->addSingleResult(r, true);
        }
        return false;
    }

    // For a convex child of a compound, Bullet passes the child's index in m_triangleIndex, which
    // ColliderOf uses to find the collider. For an object with one collider that index is ignored.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject,
                                               r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // Returning the old fraction rejects the hit without shortening the ray, so a collider on
        // a masked-out layer does not hide what lies behind it.
        if (!c || !InMask(c, mask)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        PhysicsWorld::FillHit(hit, c, from.lerp(to, r.m_hitFraction), normal, r.m_hitFraction * length);
        // hasHit() in the base class looks at this pointer, and RayClosest returns that as its
        // answer.
        m_collisionObject = r.m_collisionObject;
        // Leaving m_closestHitFraction at its start value of 1 lets Bullet go on reporting hits
        // further along the ray.
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        *closest = hit;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    btVector3 from, to;
    float length;
    int mask;
    bool triggers;
    const Rigidbody* ignore;
    RaycastHit* closest = nullptr;
    std::vector<RaycastHit>* all = nullptr;
};

// Keeps the nearest accepted hit of a moving convex shape. hit is written only when something is
// accepted, at which point found becomes true.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(float len, int m, bool trig, RaycastHit& h)
        : length(len), mask(m), triggers(trig), hit(h) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Admit(PhysicsWorld::TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask,
                     triggers, nullptr);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject,
                                               r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!c || !InMask(c, mask)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The contact point is passed on as a world position without a transform, unlike the
        // normal, which may still be in the object's frame. Distance is the path travelled by the
        // shape, not the distance to the point.
        PhysicsWorld::FillHit(hit, c, r.m_hitPointLocal, normal, r.m_hitFraction * length);
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    float length;
    int mask;
    bool triggers;
    RaycastHit& hit;
    bool found = false;
};

// Collects the colliders touching the probe. A null out asks only whether there is one, answered
// through found.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* p, int m, bool trig, std::vector<Collider*>* o)
        : probe(p), mask(m), triggers(trig), out(o) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Admit(PhysicsWorld::TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask,
                     triggers, nullptr);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the probe as either of the two objects, so the other object and its
        // child index are picked by comparing with the probe.
        const bool otherIsFirst = w0->getCollisionObject() != probe;
        const btCollisionObject* other = otherIsFirst ? w0->getCollisionObject() : w1->getCollisionObject();
        Collider* c = PhysicsWorld::ColliderOf(other, otherIsFirst ? index0 : index1);
        // Bullet also reports points that are close but not yet touching; a positive distance
        // marks those, and they do not count as overlap.
        if (!c || !InMask(c, mask) || cp.getDistance() > 0) return 0;
        found = true;
        // One collider can give several contact points, so it is added only if the list does not
        // hold it yet.
        if (out && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }

    const btCollisionObject* probe;
    int mask;
    bool triggers;
    std::vector<Collider*>* out;
    bool found = false;
};
}  // namespace

// ---- lifetime ------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : bullet_(MakeBullet()),
      probeShape_(std::make_unique<btSphereShape>(1.0f)),
      probe_(std::make_unique<btCollisionObject>()) {
    // Objects built from now on read the current matrix, so remembering its version spares the
    // first Sync a needless rebuild.
    seenMatrix_ = Physics::matrixVersion();
    // The probe is not added to the world and has no tag; contactTest only borrows it, and
    // OverlapSphere gives it a size and place for each query.
    probe_->setCollisionShape(probeShape_.get());
}

PhysicsWorld::~PhysicsWorld() {
    ReleaseAll();
}

// The Bullet world keeps plain pointers to the dispatcher, broadphase, solver, configuration and
// filter, so they are kept together in one Bullet object and replaced together.
std::unique_ptr<PhysicsWorld::Bullet> PhysicsWorld::MakeBullet() {
    auto b = std::make_unique<Bullet>();
    b->filter = std::make_unique<PairFilter>();
    b->world =
        std::make_unique<btDiscreteDynamicsWorld>(&b->dispatcher, &b->broadphase, &b->solver, &b->config);
    b->world->getPairCache()->setOverlapFilterCallback(b->filter.get());
    b->world->setGravity(btVector3(0, 0, 0));  // gravity is applied with the other forces
    b->world->setForceUpdateAllAabbs(false);   // static objects update their boxes when moved
    // Moved boxes meet the others in one tree-against-tree pass a step, not one search each:
    // a street of traffic moves every step, and each search walked the whole city.
    b->broadphase.m_deferedcollide = true;
    return b;
}

// Swaps in an empty Bullet world but keeps the components registered and the colliders' shapes
// alive. They are queued again, and the next Flush builds new bodies and objects.
void PhysicsWorld::Reset() {
    contacts_.Clear();
    for (Joint* j : joints_) DropConstraint(j);
    for (Collider* c : colliders_) {
        auto& s = c->rt_;
        if (s.object) {
            bullet().removeCollisionObject(s.object);
            delete s.object;
            s.object = nullptr;
        }
        // With object and body both null, Refresh sees that the collider is not placed and puts it
        // back even though its settings have not changed.
        s.body = nullptr;
        s.childIndex = -1;
        MarkDirty(c);
    }
    for (Rigidbody* rb : bodies_) {
        // Saves the motion before the body is deleted; CreateBody gives it back to a non-kinematic
        // body, which then goes on moving in the new world.
        if (rb->rt_.body) {
            rb->rt_.velocity = FromBt(rb->rt_.body->getLinearVelocity());
            rb->rt_.angularVelocity = FromBt(rb->rt_.body->getAngularVelocity());
        }
        DestroyBody(rb);
        rb->rt_.colliders.clear();
        MarkDirty(rb);
    }
    bullet_ = MakeBullet();
}

// Unlike Reset, this also forgets the components: their runtime state returns to fresh, with no
// world set, so they can be added to a world again.
void PhysicsWorld::ReleaseAll() {
    contacts_.Clear();
    for (Joint* j : joints_) {
        // The constraint goes before the state is reset, and before the bodies below are deleted,
        // because a Bullet constraint refers to its bodies.
        DropConstraint(j);
        j->rt_.Reset();
    }
    joints_.clear();
    // Bodies first: their shapes hold the colliders' shapes.
    for (Rigidbody* rb : bodies_) {
        DestroyBody(rb);
        rb->rt_.Reset();
    }
    for (Collider* c : colliders_) {
        if (c->rt_.object) {
            bullet().removeCollisionObject(c->rt_.object);
            delete c->rt_.object;
        }
        delete c->rt_.shape;
        c->rt_.Reset();
    }
    colliders_.clear();
    bodies_.clear();
    wheels_.clear();
    pendingColliders_.clear();
    pendingBodies_.clear();
    rebuildBodies_.clear();
    dirty_ = false;
}

// ---- registry ------------------------------------------------------------------------

void PhysicsWorld::MarkDirty(Collider* c) {
    // pendingSlot is the position in the queue, or -1 when not queued. It keeps a collider from
    // being queued twice and lets RemoveCollider blank its entry without a search; Flush skips the
    // nulls.
    if (c->rt_.pendingSlot < 0) {
        c->rt_.pendingSlot = static_cast<int>(pendingColliders_.size());
        pendingColliders_.push_back(c);
    }
    dirty_ = true;
}

void PhysicsWorld::MarkDirty(Rigidbody* rb) {
    if (rb->rt_.pendingSlot < 0) {
        rb->rt_.pendingSlot = static_cast<int>(pendingBodies_.size());
        pendingBodies_.push_back(rb);
    }
    dirty_ = true;
}

void PhysicsWorld::MarkRebuild(Rigidbody* rb) {
    if (rb->rt_.rebuildSlot < 0) {
        rb->rt_.rebuildSlot = static_cast<int>(rebuildBodies_.size());
        rebuildBodies_.push_back(rb);
    }
    dirty_ = true;
}

// Only registers the collider; its shape and Bullet object come with the next Flush. index is its
// place in colliders_, needed for removal without a search. A collider that already has a world is
// left as it is.
void PhysicsWorld::AddCollider(Collider* c) {
    if (c->rt_.world) return;
    c->rt_.world = this;
    c->rt_.index = static_cast<int>(colliders_.size());
    c->rt_.isWheel = c->AsWheel() != nullptr;
    colliders_.push_back(c);
    if (c->rt_.isWheel) wheels_.push_back(c->AsWheel());
    MarkDirty(c);
}

void PhysicsWorld::RemoveCollider(Collider* c, bool sendExits) {
    if (c->rt_.world != this) return;
    if (sendExits) {
        // The exit callbacks can run game code that destroys or re-enables this collider. The Ref
        // turns null when the collider is destroyed, so c is not touched after that.
        const Ref<Collider> alive(c);
        contacts_.RemoveCollider(c);
        if (!alive) return;                   // a callback destroyed it: its destructor finished the job
        if (c->isActiveAndEnabled()) return;  // a callback turned it back on: it stays
    } else {
        contacts_.Forget(c);
    }
    // Order matters: the owner's shape may point at this collider's shape, so the body is rebuilt
    // without it before the shape is deleted.
    Unplace(c, true);
    DestroyShape(c);
    auto& s = c->rt_;
    if (s.pendingSlot >= 0) pendingColliders_[static_cast<size_t>(s.pendingSlot)] = nullptr;
    // The last collider moves into the freed place, so removal costs the same for long lists. If c
    // is itself the last one, it is written over itself and popped. The state is reset only at the
    // end because index and isWheel are still read from it.
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(s.index)] = last;
    last->rt_.index = s.index;
    colliders_.pop_back();
    if (s.isWheel) wheels_.erase(std::find(wheels_.begin(), wheels_.end(), static_cast<WheelCollider*>(c)));
    s.Reset();
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->rt_.world) return;
    rb->rt_.world = this;
    // Makes the cached owner of each collider out of date, so FindOwner searches again.
    ++bodyChanges_;
    rb->rt_.index = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    bodiesUnsorted_ = true;
    MarkDirty(rb);
    // Colliders below it that belonged to something else now belong to it.
    scratchColliders_.clear();
    // This also finds colliders that belong to a body further down. They are queued too, but
    // FindOwner stops at the nearest body, so they keep their owner.
    rb->gameObject()->GetComponentsInChildren<Collider>(scratchColliders_);
    for (Collider* c : scratchColliders_)
        if (c->rt_.world == this) MarkDirty(c);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (rb->rt_.world != this) return;
    ++bodyChanges_;
    // With the Bullet body gone first, its colliders can be detached below without rebuilding a
    // shape that is about to vanish.
    DestroyBody(rb);
    // Its colliders find their new owner (a body further up, or none) at the next flush.
    scratchColliders_ = rb->rt_.colliders;
    for (Collider* c : scratchColliders_) {
        Unplace(c, false);
        MarkDirty(c);
    }
    auto& s = rb->rt_;
    if (s.pendingSlot >= 0) pendingBodies_[static_cast<size_t>(s.pendingSlot)] = nullptr;
    if (s.rebuildSlot >= 0) rebuildBodies_[static_cast<size_t>(s.rebuildSlot)] = nullptr;
    Rigidbody* last = bodies_.back();
    // Moving the last body into the gap can break the parent-before-child order, hence
    // bodiesUnsorted_ below.
    bodies_[static_cast<size_t>(s.index)] = last;
    last->rt_.index = s.index;
    bodies_.pop_back();
    bodiesUnsorted_ = true;
    s.Reset();
}

// The three passes depend on each other: bodies must exist before colliders join them, and joining
// only queues the body's shape. So a body that gains five colliders has its shape built once, in
// the last pass.
void PhysicsWorld::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    for (size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody* rb = pendingBodies_[i];
        if (!rb) continue;
        rb->rt_.pendingSlot = -1;
        if (!rb->rt_.body) CreateBody(rb);
    }
    pendingBodies_.clear();
    for (size_t i = 0; i < pendingColliders_.size(); ++i) {
        Collider* c = pendingColliders_[i];
        if (!c) continue;
        c->rt_.pendingSlot = -1;
        Refresh(c);
    }
    pendingColliders_.clear();
    for (size_t i = 0; i < rebuildBodies_.size(); ++i) {
        Rigidbody* rb = rebuildBodies_[i];
        if (!rb) continue;
        rb->rt_.rebuildSlot = -1;
        RebuildBodyShape(rb);
    }
    rebuildBodies_.clear();
    if (bodiesUnsorted_) SortBodies();
}

// ---- colliders -----------------------------------------------------------------------

btTransform PhysicsWorld::ShapePose(const Collider& c) {
    // The centre goes through the full transform, scale included. The pose itself carries no
    // scale; that is built into the shape by CreateShape.
    const Transform* t = c.transform();
    return ToBt(t->TransformPoint(c.shapeCenter()), t->rotation());
}

const PhysicsTag* PhysicsWorld::TagOf(const btCollisionObject* obj) {
    if (!obj) return nullptr;
    // The user index is checked before the pointer is cast, so an object without a known kind,
    // such as the overlap probe, gives null.
    const int kind = obj->getUserIndex();
    if (kind != static_cast<int>(PhysicsTagKind::BodyObject) &&
        kind != static_cast<int>(PhysicsTagKind::ColliderObject))
        return nullptr;
    return static_cast<const PhysicsTag*>(obj->getUserPointer());
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) {
    const PhysicsTag* tag = TagOf(obj);
    if (!tag) return nullptr;
    // A tag with a single collider answers at once. childIndex is not consulted, which matters
    // because for a mesh it can be a triangle number rather than a child number.
    if (tag->collider) return tag->collider;
    const btCollisionShape* shape = obj->getCollisionShape();
    if (!shape || !shape->isCompound()) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    const btCollisionShape* child = compound->getChildShape(childIndex);
    if (child->getUserIndex() != kColliderShape) return nullptr;
    return static_cast<Collider*>(child->getUserPointer());
}

void PhysicsWorld::FillHit(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal,
                           float distance) {
    hit.point = FromBt(point);
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->rt_.body;
    hit.transform = c->rt_.body ? c->rt_.body->transform() : c->transform();
}

// Owners change only when a body comes or goes or a parent changes; moving colliders look
// it up again only then.
Rigidbody* PhysicsWorld::FindOwner(Collider* c) {
    auto& s = c->rt_;
    // The sum changes when either counter grows, so an equal value means the cached owner, which
    // may be null, still holds.
    const uint64_t epoch = bodyChanges_ + Transform::reparentCount();
    if (s.ownerEpoch == epoch) return s.owner;
    s.ownerEpoch = epoch;
    s.owner = nullptr;
    // The search starts at the collider's own object and ends at the nearest body. A Rigidbody not
    // registered in this world is passed over and the search goes on upwards.
    for (Transform* t = c->transform(); t && !s.owner; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->rt_.world == this) s.owner = rb;
    }
    return s.owner;
}

// Brings one collider up to date with as little work as possible: a moved collider only gets a new
// pose, a change of owner, trigger flag or layer places it again with the same shape, and a change
// of settings, scale or of being on a body also builds a new shape.
void PhysicsWorld::Refresh(Collider* c) {
    auto& s = c->rt_;
    const Transform* t = c->transform();
    s.seenChange = t->changeCount();
    Rigidbody* owner = FindOwner(c);
    const int layer = c->gameObject()->layer;
    if (s.isWheel) {
        if (owner != s.body) {
            Unplace(c, false);
            s.body = owner;
            Place(c);
            if (!owner)
                Debug::LogWarning(c->Describe() + " has no Rigidbody above it; the wheel does nothing");
        }
        s.seenLayer = layer;
        return;
    }
    Collider::ShapeSettings settings;
    c->GetShapeSettings(settings);
    const Vector3 scale = t->lossyScale();
    const bool onBody = owner != nullptr;
    // badSettings remembers that CreateShape gave no shape for these settings, so it is not asked
    // again until something the shape depends on changes.
    const bool neverBuilt = !s.shape && !s.badSettings;
    const bool shapeChanged =
        neverBuilt || !(settings == s.builtSettings) || !(scale == s.builtScale) || onBody != s.builtOnBody;
    // Without a shape there is nothing to place, so that counts as placed. A shape with neither
    // object nor body, as after Reset, does not.
    const bool placed = s.object || s.body || !s.shape;
    if (placed && !shapeChanged && owner == s.body && c->isTrigger == s.builtTrigger &&
        layer == s.seenLayer) {
        UpdatePlacedPose(c);
        return;
    }
    // Takes the old shape out of its object or its body before DestroyShape can delete it.
    Unplace(c, true);
    if (shapeChanged) {
        DestroyShape(c);
        s.builtSettings = settings;
        s.builtScale = scale;
        s.builtOnBody = onBody;
        s.shape = c->CreateShape(scale, onBody);
        s.badSettings = s.shape == nullptr;
        if (s.shape) {
            s.shape->setUserPointer(c);
            s.shape->setUserIndex(kColliderShape);
        }
    }
    s.body = owner;
    s.builtTrigger = c->isTrigger;
    s.seenLayer = layer;
    Place(c);
}

void PhysicsWorld::UpdateColliderTag(Collider* c) {
    auto& s = c->rt_;
    s.seenLayer = c->gameObject()->layer;
    s.tag.kind = PhysicsTagKind::ColliderObject;
    s.tag.collider = c;
    // The collider has an object of its own here, static or kinematic, so dynamic stays false even
    // when the carrying body is simulated.
    s.tag.body = s.body;
    s.tag.layerBits = LayerBit(s.seenLayer);
    s.tag.collidesWith = CollidesWith(s.seenLayer);
    s.tag.trigger = s.builtTrigger;
    s.tag.dynamic = false;
}

void PhysicsWorld::Place(Collider* c) {
    auto& s = c->rt_;
    // Triggers and wheels join the body's list as well, so that they are moved with it and find a
    // new owner when it goes; RebuildBodyShape leaves them out of the solid shape.
    if (s.body) s.body->rt_.colliders.push_back(c);
    if (!s.shape) return;
    // A solid collider on a body gets no object of its own: it becomes part of the body's shape in
    // the last pass of Flush.
    if (s.body && !s.builtTrigger) {
        MarkRebuild(s.body);
        return;
    }
    UpdateColliderTag(c);
    const btTransform pose = ShapePose(*c);
    // The shape is kept while object stays null; UpdatePlacedPose tries again when the collider
    // next changes.
    if (!IsFinite(pose.getOrigin())) {
        Debug::LogWarning(c->Describe() + ": its position is not a finite number; the collider is left out");
        return;
    }
    auto* obj = new btCollisionObject();
    obj->setCollisionShape(s.shape);
    // Bullet keeps the address of the tag inside the component, so the object must be removed
    // before that state is reset or destroyed.
    obj->setUserPointer(&s.tag);
    obj->setUserIndex(static_cast<int>(PhysicsTagKind::ColliderObject));
    // A trigger carried by a body moves with it and so is kinematic rather than static. The
    // no-response flag lets contacts be found without pushing.
    int flags = s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setFriction(kFriction);
    obj->setWorldTransform(pose);
    // Triggers keep looking at sleeping bodies; static solids wait to be touched.
    obj->forceActivationState(s.builtTrigger || s.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    s.object = obj;
    bullet().addCollisionObject(obj);
}

// Detaches the collider from world and body but keeps its shape. rebuildOwner must be true when
// that shape is about to be deleted while the body lives on; false suits a body that is going away
// or a collider with no part in the solid shape.
void PhysicsWorld::Unplace(Collider* c, bool rebuildOwner) {
    auto& s = c->rt_;
    if (s.object) {
        bullet().removeCollisionObject(s.object);
        delete s.object;
        s.object = nullptr;
    }
    if (Rigidbody* rb = s.body) {
        // Must come before the rebuild, which goes through this list and would otherwise take the
        // collider in again.
        EraseValue(rb->rt_.colliders, c);
        s.body = nullptr;
        s.childIndex = -1;
        // The body's shape may still hold this collider's: take it out before anything else.
        if (rebuildOwner && s.shape && !s.builtTrigger) RebuildBodyShape(rb);
    }
}

void PhysicsWorld::DestroyShape(Collider* c) {
    delete c->rt_.shape;
    c->rt_.shape = nullptr;
}

void PhysicsWorld::UpdatePlacedPose(Collider* c) {
    auto& s = c->rt_;
    if (!s.shape) return;
    const btTransform pose = ShapePose(*c);
    if (!IsFinite(pose.getOrigin()) || !IsFinite(c->transform()->rotation())) {
        Debug::LogWarning(c->Describe() + ": its position is not a finite number; the move is ignored");
        return;
    }
    if (s.builtTrigger || !s.body) {
        // Unplace clears s.body and Place reads it, so the owner is saved and put back in between.
        // Unplace also takes the collider off the body's list, so Place does not enter it twice.
        if (!s.object) {  // left out earlier for a bad position: try again
            Rigidbody* owner = s.body;
            Unplace(c, false);
            s.body = owner;
            Place(c);
            return;
        }
        s.object->setWorldTransform(pose);
        // Static objects do not get their boxes refreshed by the step, so the broadphase is told
        // here.
        bullet().updateSingleAabb(s.object);
        return;
    }
    Rigidbody* rb = s.body;
    if (!rb->rt_.body) return;
    const Transform* bt = rb->transform();
    // Pose relative to the body. If a body at x = 10 has a collider at x = 12 and both move by 5,
    // the local x is still 2 and the body's shape needs no work.
    const btTransform local = ToBt(bt->position(), bt->rotation()).inverse() * pose;
    if (SamePose(local, ToBt(s.localPosition, s.localRotation))) return;
    auto* compound = static_cast<btCompoundShape*>(rb->rt_.compound);
    // Moves one child inside the compound, whose children are stored relative to the
    // centre-of-mass frame. The centre of mass and inertia stay as last built. A lone shape used
    // directly has no child to move, so that case rebuilds the body.
    if (compound && s.childIndex >= 0 && s.childIndex < compound->getNumChildShapes()) {
        const btTransform comFrame = ToBt(rb->rt_.comPosition, rb->rt_.comRotation);
        compound->updateChildTransform(s.childIndex, comFrame.inverse() * local, true);
        s.localPosition = FromBt(local.getOrigin());
        s.localRotation = FromBt(local.getRotation());
        bullet().updateSingleAabb(rb->rt_.body);
    } else {
        MarkRebuild(rb);
    }
}

// ---- bodies --------------------------------------------------------------------------

void PhysicsWorld::CreateBody(Rigidbody* rb) {
    auto& s = rb->rt_;
    // Written as a negated test so that NaN is caught along with zero, negative and infinite
    // masses.
    if (!(std::isfinite(rb->mass) && rb->mass > 0)) {
        Debug::LogWarning("Rigidbody on '" + rb->gameObject()->name + "': mass " + std::to_string(rb->mass) +
                          " is not usable; using 1");
        rb->mass = 1;
    }
    // The applied values record what Bullet was last given; ApplyBodySettings compares the public
    // fields with them to find changes.
    s.appliedMass = rb->mass;
    s.appliedDrag = rb->drag;
    s.appliedAngularDrag = rb->angularDrag;
    s.appliedKinematic = rb->isKinematic;
    s.appliedConstraints = rb->constraints;
    s.appliedDetection = rb->collisionDetectionMode;
    s.compound = new btCompoundShape();
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass, nullptr, s.compound, btVector3(1, 1, 1));
    // Bullet's own damping stays off because ApplyForces applies drag itself; both together would
    // slow the body twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_friction = kFriction;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    s.body = new btRigidBody(info);
    s.body->setUserPointer(&s.tag);
    s.body->setUserIndex(static_cast<int>(PhysicsTagKind::BodyObject));
    // Adding a body to a Bullet world normally gives it that world's gravity; this flag prevents
    // it, so the many removals and re-adds here do not change it.
    s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    s.body->setGravity(btVector3(0, 0, 0));
    s.body->setLinearFactor(LinearFactor(rb->constraints));
    s.body->setAngularFactor(AngularFactor(rb->constraints));
    if (!rb->isKinematic) {
        // Restores motion saved by Reset or set before the body existed, without the parts along
        // frozen axes.
        s.body->setLinearVelocity(ToBt(s.velocity) * s.body->getLinearFactor());
        s.body->setAngularVelocity(ToBt(s.angularVelocity) * s.body->getAngularFactor());
    }
    s.tag.kind = PhysicsTagKind::BodyObject;
    s.tag.body = rb;
    const Transform* t = rb->transform();
    s.seenChange = t->changeCount();
    s.seenParent = t->parent();
    s.depth = Depth(t);
    bodiesUnsorted_ = true;
    MarkRebuild(rb);
}

// Constraints refer to the body and the body refers to the compound, so they go in that order.
// Deleting the compound leaves the child shapes alone; they belong to the colliders. Without a
// body this does little more than delete null.
void PhysicsWorld::DestroyBody(Rigidbody* rb) {
    auto& s = rb->rt_;
    if (s.body) {
        DropConstraintsOf(s.body);
        if (s.body->isInWorld()) bullet().removeRigidBody(s.body);
        delete s.body;
        s.body = nullptr;
    }
    delete s.compound;
    s.compound = nullptr;
}

// Derives the body's shape, centre of mass and inertia from its solid colliders. Bullet's body
// frame is the centre of mass turned to the principal axes, not the Transform's frame; comPosition
// and comRotation convert between the two wherever poses cross over.
void PhysicsWorld::RebuildBodyShape(Rigidbody* rb) {
    auto& s = rb->rt_;
    btRigidBody* body = s.body;
    if (!body) return;
    // Shape, mass and flags must not change under the broadphase and solver, so the body leaves
    // the world here and ApplyBodyType at the end adds it again.
    if (body->isInWorld()) bullet().removeRigidBody(body);

    parts_.clear();
    const Transform* t = rb->transform();
    const btTransform bodyPose = ToBt(t->position(), t->rotation());
    const btTransform toLocal = bodyPose.inverse();
    float totalVolume = 0;
    for (Collider* c : s.colliders) {
        if (!c->rt_.shape || c->rt_.builtTrigger || c->rt_.isWheel) continue;
        const float v = ShapeVolume(c->rt_.shape);
        parts_.push_back({c, toLocal * ShapePose(*c), v});
        totalVolume += v;
    }
    const size_t n = parts_.size();
    // Weights add up to 1, so what follows is per kilogram. Volumes 3 and 1 give 0.75 and 0.25;
    // with those colliders at x = 0 and x = 4 the centre of mass lies at x = 1. If the volumes add
    // up to zero, the parts share equally.
    for (auto& p : parts_) p.weight = totalVolume > 0 ? p.weight / totalVolume : 1.0f / static_cast<float>(n);

    // Centre of mass and inertia about it, in the body frame.
    btVector3 com(0, 0, 0);
    if (rb->hasCustomCenterOfMass_)
        com = ToBt(rb->customCenterOfMass_);
    else
        for (auto& p : parts_) com += p.local.getOrigin() * p.weight;
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    // A body without solid colliders still needs some inertia, or torques could not turn it.
    if (n == 0) {
        const btScalar cube = btScalar(1.0 / 6.0);  // a 1 m cube of 1 kg
        inertia.setValue(cube, 0, 0, 0, cube, 0, 0, 0, cube);
    }
    for (auto& p : parts_) {
        btVector3 li;
        p.collider->rt_.shape->calculateLocalInertia(p.weight, li);
        const btMatrix3x3& r = p.local.getBasis();
        // Turns the part's inertia into the body's axes, then the parallel axis theorem moves it
        // to the common centre. In the example of weights 0.75 and 0.25, the parts lie 1 and 3
        // away along x and add 0.75 * 1 + 0.25 * 9 = 3 about y and z, and nothing about x.
        btMatrix3x3 own = r.scaled(li) * r.transpose();
        const btVector3 d = p.local.getOrigin() - com;
        btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                          d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                          d.dot(d) - d.z() * d.z());
        for (int i = 0; i < 3; ++i) inertia[i] += own[i] + shift[i] * p.weight;
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    // Bullet takes only a diagonal inertia, so the frame is turned to the principal axes.
    // Off-diagonal terms that are mere rounding are left alone, which keeps the axes unturned and
    // lets a single aligned collider be used directly.
    const float off = std::fabs(inertia[0][1]) + std::fabs(inertia[0][2]) + std::fabs(inertia[1][2]);
    if (off > 1e-6f * (std::fabs(inertia[0][0]) + std::fabs(inertia[1][1]) + std::fabs(inertia[2][2])))
        inertia.diagonalize(axes, 1e-9f, 32);
    // Bullet reads an inertia of zero as an axis that cannot turn, so very small values are
    // raised.
    const btVector3 principal(std::max(inertia[0][0], 1e-6f), std::max(inertia[1][1], 1e-6f),
                              std::max(inertia[2][2], 1e-6f));
    s.inertiaPerKg = FromBt(principal);
    const btTransform comFrame(axes, com);
    s.comPosition = FromBt(com);
    s.comRotation = FromBt(comFrame.getRotation());

    // One collider sitting exactly on the centre-of-mass frame is used as it is.
    btCollisionShape* shape = nullptr;
    btCompoundShape* compound = nullptr;
    // Besides being cheaper, this keeps a lone box a plain box, which gets the exact test in
    // RayCallback. An off-centre collider or a custom centre of mass usually needs the compound.
    if (n == 1 && SamePose(parts_[0].local, comFrame)) {
        shape = parts_[0].collider->rt_.shape;
        parts_[0].collider->rt_.childIndex = -1;
    } else {
        // The first argument asks for a tree over the children, worth having from five colliders
        // up.
        compound = new btCompoundShape(n > 4, static_cast<int>(n));
        const btTransform fromCom = comFrame.inverse();
        for (size_t i = 0; i < n; ++i) {
            compound->addChildShape(fromCom * parts_[i].local, parts_[i].collider->rt_.shape);
            parts_[i].collider->rt_.childIndex = static_cast<int>(i);
        }
        shape = compound;
    }
    for (auto& p : parts_) {
        p.collider->rt_.localPosition = FromBt(p.local.getOrigin());
        p.collider->rt_.localRotation = FromBt(p.local.getRotation());
        // The collider is now found through the body's tag and its shape's user pointer, so its
        // own tag is cleared.
        p.collider->rt_.tag = PhysicsTag{};
    }
    // The body must be given the new shape before the old compound is deleted, as it points to it
    // until then.
    body->setCollisionShape(shape);
    delete s.compound;
    s.compound = compound;

    s.tag.collider = n == 1 ? parts_[0].collider : nullptr;
    // Layers are merged over the parts: colliders on layers 0 and 8 give layerBits 1 + 256 = 257.
    s.tag.layerBits = 0;
    s.tag.collidesWith = 0;
    for (auto& p : parts_) {
        const int layer = p.collider->gameObject()->layer;
        s.tag.layerBits |= LayerBit(layer);
        s.tag.collidesWith |= CollidesWith(layer);
    }

    const btTransform worldCom = bodyPose * comFrame;
    body->setWorldTransform(worldCom);
    // Setting the interpolation pose as well keeps Bullet from reading the change of pose as
    // motion.
    body->setInterpolationWorldTransform(worldCom);
    ApplyBodyType(rb);
}

// Switches a body between simulated and kinematic and sets its swept collision. Bullet sorts a
// body by its flags when it is added, so it is taken out first and added at the end. Also the
// final part of RebuildBodyShape.
void PhysicsWorld::ApplyBodyType(Rigidbody* rb) {
    auto& s = rb->rt_;
    btRigidBody* body = s.body;
    if (body->isInWorld()) bullet().removeRigidBody(body);
    // Only a real switch stops the body. CreateBody has already recorded the current mode, so a
    // restored velocity survives the first build.
    if (s.appliedKinematic != rb->isKinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    s.appliedKinematic = rb->isKinematic;
    s.tag.dynamic = !s.appliedKinematic;
    if (s.appliedKinematic) {
        // Mass 0 means infinite mass to Bullet, so contacts do not push the body. It is also kept
        // from sleeping, since its moves come from outside the simulation.
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(s.appliedMass, ToBt(s.inertiaPerKg * s.appliedMass));
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    body->updateInertiaTensor();
    if (rb->collisionDetectionMode == CollisionDetectionMode::Continuous) {
        btVector3 lo, hi;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // Sweeping starts once a step moves the body further than half its thinnest side. A box 1
        // by 0.2 by 2 gets a threshold of 0.1 and a swept radius of 0.04. The lower limit keeps
        // the threshold above zero, which would switch sweeping off.
        const float smallest = std::max(0.01f, std::min(size.x(), std::min(size.y(), size.z())));
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.2f);
    } else {
        body->setCcdMotionThreshold(0);
    }
    s.appliedDetection = rb->collisionDetectionMode;
    bullet().addRigidBody(body);
}

// Takes over public fields changed since the last step. An unusable value is replaced by the last
// applied one, which also stops the warning from repeating each step. Mass is handled before
// ApplyBodyType, which uses appliedMass.
void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
    auto& s = rb->rt_;
    btRigidBody* body = s.body;
    if (rb->mass != s.appliedMass) {
        if (std::isfinite(rb->mass) && rb->mass > 0) {
            s.appliedMass = rb->mass;
            if (!s.appliedKinematic) {
                // Inertia grows in proportion to mass, so the stored per-kilogram value is scaled
                // and the shape need not be rebuilt.
                body->setMassProps(s.appliedMass, ToBt(s.inertiaPerKg * s.appliedMass));
                body->updateInertiaTensor();
            }
        } else {
            Debug::LogWarning("Rigidbody on '" + rb->gameObject()->name + "': mass " +
                              std::to_string(rb->mass) + " ignored (it must be above zero)");
            rb->mass = s.appliedMass;
        }
    }
    if (rb->drag != s.appliedDrag) {
        if (std::isfinite(rb->drag) && rb->drag >= 0)
            s.appliedDrag = rb->drag;
        else {
            Debug::LogWarning("Rigidbody on '" + rb->gameObject()->name + "': drag " +
                              std::to_string(rb->drag) + " ignored");
            rb->drag = s.appliedDrag;
        }
    }
    if (rb->angularDrag != s.appliedAngularDrag) {
        if (std::isfinite(rb->angularDrag) && rb->angularDrag >= 0)
            s.appliedAngularDrag = rb->angularDrag;
        else {
            Debug::LogWarning("Rigidbody on '" + rb->gameObject()->name + "': angular drag " +
                              std::to_string(rb->angularDrag) + " ignored");
            rb->angularDrag = s.appliedAngularDrag;
        }
    }
    if (rb->isKinematic != s.appliedKinematic || rb->collisionDetectionMode != s.appliedDetection)
        ApplyBodyType(rb);
    if (rb->constraints != s.appliedConstraints) {
        s.appliedConstraints = rb->constraints;
        body->setLinearFactor(LinearFactor(rb->constraints));
        body->setAngularFactor(AngularFactor(rb->constraints));
        // The factors limit only later changes, so speed the body already has along a newly frozen
        // axis is removed here.
        body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
        body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    }
}

// Takes a pose set by game code into Bullet. A dynamic body keeps its velocity and is woken; a
// kinematic one is stopped, so the jump does not count as speed.
void PhysicsWorld::TeleportBodyToTransform(Rigidbody* rb) {
    auto& s = rb->rt_;
    Transform* t = rb->transform();
    s.seenChange = t->changeCount();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    btRigidBody* body = s.body;
    if (!IsFinite(p) || !IsFinite(q)) {
        Debug::LogWarning("Rigidbody on '" + rb->gameObject()->name +
                          "': its transform was given a position or rotation that is not finite; ignored");
        // The transform gets the body's last pose back, so the bad values do not stay in the scene
        // or come up again next step.
        WriteBodyToTransform(rb, body->getWorldTransform());
        return;
    }
    const btTransform worldCom = ToBt(p, q) * ToBt(s.comPosition, s.comRotation);
    body->setWorldTransform(worldCom);
    body->setInterpolationWorldTransform(worldCom);
    // The world inertia depends on the rotation, which has just changed.
    body->updateInertiaTensor();
    if (s.appliedKinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body->activate(true);
    }
    bullet().updateSingleAabb(body);
    // The next write starts a new history, so interpolation does not slide the body across the
    // jump.
    s.hasHistory = false;
}

// Turns a centre-of-mass pose back into the Transform's pose and writes it. The change counts are
// read after the write, so Sync does not take it for a move by game code.
void PhysicsWorld::WriteBodyToTransform(Rigidbody* rb, const btTransform& worldCom) {
    auto& s = rb->rt_;
    const btTransform pose = worldCom * ToBt(s.comPosition, s.comRotation).inverse();
    const Vector3 p = FromBt(pose.getOrigin());
    const Quaternion q = FromBt(pose.getRotation());
    Transform* t = rb->transform();
    t->SetPositionAndRotation(p, q);
    s.seenChange = t->changeCount();
    for (Collider* c : s.colliders) {
        c->rt_.seenChange = c->transform()->changeCount();
        // Triggers on the body have objects of their own and must be moved along; solid colliders
        // are already part of the body's shape.
        if (c->rt_.object) {
            c->rt_.object->setWorldTransform(ShapePose(*c));
            bullet().updateSingleAabb(c->rt_.object);
        }
    }
    if (rb->interpolation != RigidbodyInterpolation::None) {
        // Shifts the last pose to previous: after steps ending at x = 1 and x = 2, previous is 1
        // and current is 2. Without history both are the new pose, so nothing slides in from an
        // old place.
        s.previousPosition = s.hasHistory ? s.currentPosition : p;
        s.previousRotation = s.hasHistory ? s.currentRotation : q;
        s.currentPosition = p;
        s.currentRotation = q;
        s.hasHistory = true;
    }
}

// Orders bodies by depth so that a parent's transform is written before its child's; the other way
// round, the parent's write would carry the child off the pose it had just been given.
void PhysicsWorld::SortBodies() {
    // Insertion sort: the list is nearly sorted and this must not allocate.
    for (size_t i = 1; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i];
        size_t j = i;
        while (j > 0 && bodies_[j - 1]->rt_.depth > rb->rt_.depth) {
            bodies_[j] = bodies_[j - 1];
            --j;
        }
        bodies_[j] = rb;
    }
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->rt_.index = static_cast<int>(i);
    bodiesUnsorted_ = false;
}

// Removal drops the object's overlapping pairs, and adding it makes the broadphase ask PairFilter
// again with the new tag.
void PhysicsWorld::ReAdd(btCollisionObject* obj) {
    if (auto* body = btRigidBody::upcast(obj)) {
        bullet().removeRigidBody(body);
        bullet().addRigidBody(body);
    } else {
        bullet().removeCollisionObject(obj);
        bullet().addCollisionObject(obj);
    }
}

void PhysicsWorld::CheckMatrix() {
    if (Physics::matrixVersion() == seenMatrix_) return;
    seenMatrix_ = Physics::matrixVersion();
    for (Collider* c : colliders_)
        if (c->rt_.object) {
            UpdateColliderTag(c);
            ReAdd(c->rt_.object);
        }
    // Body tags are worked out in RebuildBodyShape, which also adds the body again, so a rebuild
    // covers both needs.
    for (Rigidbody* rb : bodies_)
        if (rb->rt_.body) MarkRebuild(rb);
    Flush();
}

// ---- the step ------------------------------------------------------------------------

void PhysicsWorld::Sync() {
    Flush();
    CheckMatrix();
    for (Rigidbody* rb : bodies_) {
        auto& s = rb->rt_;
        if (!s.body) continue;
        ApplyBodySettings(rb);
        Transform* t = rb->transform();
        if (t->parent() != s.seenParent) {
            s.seenParent = t->parent();
            s.depth = Depth(t);
            bodiesUnsorted_ = true;
        }
        if (t->changeCount() != s.seenChange) TeleportBodyToTransform(rb);
    }
    if (bodiesUnsorted_) SortBodies();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        auto& s = c->rt_;
        if (s.isWheel) continue;
        const unsigned change = c->transform()->changeCount();
        // Fresh each time: a collider fills only the fields it has, and a mesh's pointer left
        // over from the one before would make every box after it look changed.
        Collider::ShapeSettings settings;
        c->GetShapeSettings(settings);
        // A collider below a moved body has a new change count too and goes to Refresh; a solid
        // one usually stops there, as its pose relative to the body is the same.
        if (change == s.seenChange && c->gameObject()->layer == s.seenLayer &&
            c->isTrigger == s.builtTrigger && settings == s.builtSettings)
            continue;
        Refresh(c);
    }
    Flush();
}

void PhysicsWorld::ApplyForces(float dt) {
    // A gravity that is not finite counts as zero, as it would otherwise spoil the velocity of
    // each body using it.
    const Vector3 g = IsFinite(Physics::gravity) ? Physics::gravity : Vector3::zero();
    for (Rigidbody* rb : bodies_) {
        auto& s = rb->rt_;
        btRigidBody* body = s.body;
        if (!body) continue;
        s.movedThisStep = false;
        // A kinematic body is placed at its target at once but given the speed that would take it
        // there in dt, so that it pushes others properly. Going from x = 0 to x = 0.1 with dt 0.02
        // gives 5 units per second.
        if (s.appliedKinematic) {
            const btTransform& now = body->getWorldTransform();
            btVector3 v(0, 0, 0), w(0, 0, 0);
            if (s.hasMovePosition || s.hasMoveRotation) {
                const btTransform pose = now * ToBt(s.comPosition, s.comRotation).inverse();
                const Vector3 p = s.hasMovePosition ? s.movePosition : FromBt(pose.getOrigin());
                const Quaternion q = s.hasMoveRotation ? s.moveRotation : FromBt(pose.getRotation());
                const btTransform target = ToBt(p, q) * ToBt(s.comPosition, s.comRotation);
                v = (target.getOrigin() - now.getOrigin()) / dt;
                btQuaternion turn = target.getRotation() * now.getRotation().inverse();
                // q and -q are the same rotation; choosing the one with positive w takes the
                // shorter way round.
                if (turn.getW() < 0) turn = -turn;
                const float angle = turn.getAngle();
                // The axis of a nearly zero turn is not well defined, so the angular velocity
                // stays zero then.
                if (angle > 1e-6f) w = turn.getAxis() * (angle / dt);
                // Bullet derives the kinematic speed from the interpolation pose to this one.
                body->setWorldTransform(target);
                s.movedThisStep = true;
            }
            body->setLinearVelocity(v);
            body->setAngularVelocity(w);
            s.preStepVelocity = FromBt(v);
        } else {
            if (s.hasMovePosition || s.hasMoveRotation) {
                const btTransform pose =
                    body->getWorldTransform() * ToBt(s.comPosition, s.comRotation).inverse();
                const Vector3 p = s.hasMovePosition ? s.movePosition : FromBt(pose.getOrigin());
                const Quaternion q = s.hasMoveRotation ? s.moveRotation : FromBt(pose.getRotation());
                const btTransform target = ToBt(p, q) * ToBt(s.comPosition, s.comRotation);
                body->setWorldTransform(target);
                // For a simulated body the move is a jump: both poses are set, so it adds no
                // speed, and the velocity it had carries on.
                body->setInterpolationWorldTransform(target);
                body->updateInertiaTensor();
                body->activate(true);
                s.movedThisStep = true;
            }
            // Gravity does not count as a pending force, so a sleeping body stays asleep until
            // something is really applied to it.
            if (rb->HasPendingForces()) body->activate(true);
            s.stepStartVelocity = FromBt(body->getLinearVelocity());
            s.stepStartAngularVelocity = FromBt(body->getAngularVelocity());
            if (body->isActive()) {
                const float m = s.appliedMass;
                // Forces and accelerations are scaled by dt, impulses and velocity changes are
                // not. 100 N on 50 kg for 0.02 s adds 0.04 units per second. Gravity is added as
                // an acceleration, so mass does not matter to it.
                const btVector3 dv =
                    ToBt((s.force / m + s.acceleration + (rb->useGravity ? g : Vector3::zero())) * dt +
                         s.impulse / m + s.velocityChange);
                const btVector3 dw =
                    body->getInvInertiaTensorWorld() * ToBt(s.torque * dt + s.angularImpulse) +
                    ToBt(s.angularAcceleration * dt + s.angularVelocityChange);
                // Dividing, rather than subtracting a share of the speed, means that even a huge
                // drag cannot reverse the motion. With drag 0.5 and dt 0.02, a speed of 10 becomes
                // 10 / 1.01, about 9.9.
                btVector3 v =
                    (body->getLinearVelocity() + dv * body->getLinearFactor()) / (1 + s.appliedDrag * dt);
                btVector3 w = (body->getAngularVelocity() + dw * body->getAngularFactor()) /
                              (1 + s.appliedAngularDrag * dt);
                body->setLinearVelocity(v);
                body->setAngularVelocity(w);
                // The speed after forces but before Bullet solves the contacts.
                s.preStepVelocity = FromBt(v);
            } else {
                s.preStepVelocity = Vector3::zero();
            }
        }
        // Moves and forces are requests for one step; those made on a kinematic or sleeping body
        // are used up here too.
        s.hasMovePosition = s.hasMoveRotation = false;
        rb->ClearPendingForces();
    }
}

void PhysicsWorld::SimulateWheels(float dt) {
    // Each wheel sees the impulses of the ones before it; alternating the order each step
    // keeps that from steering a car to one side.
    wheelsReversed_ = !wheelsReversed_;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        // Four wheels run as 0, 1, 2, 3 in one step and 3, 2, 1, 0 in the next.
        WheelCollider* w = wheels_[wheelsReversed_ ? wheels_.size() - 1 - i : i];
        Rigidbody* rb = w->rt_.body;
        if (!rb || !rb->rt_.body || rb->rt_.appliedKinematic) continue;
        btRigidBody& body = *rb->rt_.body;
        if (!body.isActive()) {
            if (w->motorTorque == 0) continue;  // a parked car stays asleep
            body.activate(true);
        }
        w->Simulate(*this, *rb, body, dt);
    }
}

// Copies the simulated poses to the transforms, parents first because Sync sorted the bodies.
void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        auto& s = rb->rt_;
        btRigidBody* body = s.body;
        if (!body) continue;
        if (s.appliedKinematic) {
            // Kinematic bodies follow their transform unless they were moved by MovePosition.
            if (s.movedThisStep) WriteBodyToTransform(rb, body->getWorldTransform());
            continue;
        }
        // A sleeping body is written only when a parent body's move disturbed its transform.
        if (!body->isActive() && rb->transform()->changeCount() == s.seenChange) continue;
        const btTransform& wt = body->getWorldTransform();
        if (!IsFinite(wt.getOrigin()) || !IsFinite(body->getLinearVelocity()) ||
            !IsFinite(body->getAngularVelocity())) {
            Debug::LogError(
                "Rigidbody on '" + rb->gameObject()->name +
                "': the simulation produced values that are not finite; the body is put back at rest");
            // The transform still holds the pose from before the step, so teleporting the body to
            // it undoes the bad result. The velocities are cleared first because a teleport keeps
            // them on a dynamic body.
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            TeleportBodyToTransform(rb);
            continue;
        }
        const btVector3 w = body->getAngularVelocity();
        const float limit = rb->maxAngularVelocity;
        // Scales the vector so that its axis stays: with a limit of 7, a spin of 14 is halved. A
        // negative limit switches the cap off.
        if (limit >= 0 && w.length2() > limit * limit) body->setAngularVelocity(w * (limit / w.length()));
        WriteBodyToTransform(rb, wt);
    }
}

void PhysicsWorld::Step(float dt) {
    // Written so that NaN is refused along with zero, negative and infinite steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    stepTime_ = dt;
    Sync();
    ApplyForces(dt);
    SimulateWheels(dt);
    UpdateJoints();
    // With zero substeps Bullet advances by exactly dt once, without its own clock or pose
    // interpolation; the caller decides the step length.
    bullet().stepSimulation(dt, 0, dt);
    WriteBack();
    BreakOverloadedJoints();
    contacts_.Gather(bullet_->dispatcher);
    // Dispatch comes last because callbacks can destroy or change components, and by then no loop
    // over the bodies or joints of this step is running.
    contacts_.Dispatch();
}

// Puts the simulated pose back in place of a shown in-between pose, so that code running at a
// physics step reads where the body really is. The change counts are updated so that Sync does not
// see a teleport.
void PhysicsWorld::ShowSimulatedPoses() {
    for (Rigidbody* rb : bodies_) {
        auto& s = rb->rt_;
        if (rb->interpolation == RigidbodyInterpolation::None || !s.hasHistory || !s.body) continue;
        Transform* t = rb->transform();
        if (t->changeCount() != s.seenChange) continue;  // moved by game code: that move wins
        t->SetPositionAndRotation(s.currentPosition, s.currentRotation);
        s.seenChange = t->changeCount();
        for (Collider* c : s.colliders) c->rt_.seenChange = c->transform()->changeCount();
    }
}

void PhysicsWorld::ShowInterpolatedPoses() {
    const float step = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : stepTime_;
    // Share of the way from the previous step's pose to the current one. With fixedTime 1.00, time
    // 1.015 and a step of 0.02, alpha is 0.75. The clamp keeps the pose from running past the last
    // simulated one.
    const float alpha = std::clamp(static_cast<float>((Time::time - Time::fixedTime) / step), 0.0f, 1.0f);
    for (Rigidbody* rb : bodies_) {
        auto& s = rb->rt_;
        if (rb->interpolation == RigidbodyInterpolation::None || !s.hasHistory || !s.body) continue;
        Transform* t = rb->transform();
        if (t->changeCount() != s.seenChange) continue;  // moved by game code: that move wins
        t->SetPositionAndRotation(Vector3::LerpUnclamped(s.previousPosition, s.currentPosition, alpha),
                                  Quaternion::Slerp(s.previousRotation, s.currentRotation, alpha));
        s.seenChange = t->changeCount();
        for (Collider* c : s.colliders) c->rt_.seenChange = c->transform()->changeCount();
    }
}

// ---- queries -------------------------------------------------------------------------

bool PhysicsWorld::RayClosest(const btVector3& from, const btVector3& dir, float maxDistance, int mask,
                              bool hitTriggers, RaycastHit& hit, const Rigidbody* ignore) {
    // Brings in components added or removed since the last step. Existing colliders that merely
    // moved are not queued; they are found at their old pose until the next Sync.
    Flush();
    const float length = ClipToWorld(bullet_->broadphase, from, dir, maxDistance, 0);
    // Covers both a ray that misses the world's box and a maxDistance of zero or less; hit is left
    // untouched.
    if (length <= 0) return false;
    const btVector3 to = from + dir * length;
    RayCallback cb(from, to, length, mask, hitTriggers, ignore);
    cb.closest = &hit;
    bullet().rayTest(from, to, cb);
    return cb.hasHit();
}

int PhysicsWorld::RayAll(const btVector3& from, const btVector3& dir, float maxDistance, int mask,
                         bool hitTriggers, std::vector<RaycastHit>& out) {
    out.clear();
    Flush();
    const float length = ClipToWorld(bullet_->broadphase, from, dir, maxDistance, 0);
    if (length <= 0) return 0;
    const btVector3 to = from + dir * length;
    RayCallback cb(from, to, length, mask, hitTriggers, nullptr);
    cb.all = &out;
    bullet().rayTest(from, to, cb);
    // Bullet reports hits in the order its tree is walked, not by distance.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

bool PhysicsWorld::Sweep(const btConvexShape& shape, const btTransform& start, const btVector3& dir,
                         float maxDistance, float shapeRadius, int mask, bool hitTriggers, RaycastHit& hit) {
    Flush();
    // The clip follows the shape's centre, so the box is grown by shapeRadius; otherwise a shape
    // passing just outside could miss something its edge would touch.
    const float length = ClipToWorld(bullet_->broadphase, start.getOrigin(), dir, maxDistance, shapeRadius);
    if (length <= 0) return false;
    btTransform end = start;
    end.setOrigin(start.getOrigin() + dir * length);
    SweepCallback cb(length, mask, hitTriggers, hit);
    bullet().convexSweepTest(&shape, start, end, cb);
    return cb.found;
}

// With a list, returns how many different colliders overlap; with null, returns 1 or 0. The one
// probe is shared by these queries, so two cannot run at the same time.
int PhysicsWorld::OverlapSphere(const btVector3& center, float radius, int mask, bool hitTriggers,
                                std::vector<Collider*>* out) {
    if (out) out->clear();
    Flush();
    // Keeps the sphere from having a zero or negative radius, so a query at a single point still
    // works.
    probeShape_->setUnscaledRadius(std::max(radius, 1e-4f));
    probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    OverlapCallback cb(probe_.get(), mask, hitTriggers, out);
    bullet().contactTest(probe_.get(), cb);
    return out ? static_cast<int>(out->size()) : (cb.found ? 1 : 0);
}
