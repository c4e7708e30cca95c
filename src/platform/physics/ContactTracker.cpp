/*
 * Turns Bullet's contact points into one record per collider pair and sends Enter, Stay and Exit
 * callbacks from them. Gather must run before Dispatch: it fills points_, groups them into pairs
 * and merges these with the last step's pairs to settle each phase. Dispatch then calls both sides
 * of a pair through Send and Deliver. Callbacks may remove colliders, which comes back in through
 * EndPairsOf while a Deliver is still running, so pairs are marked dead rather than erased, and
 * each nesting depth has its own scratch space.
 */
#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Colliders this close count as touching (Bullet keeps manifold points a little beyond contact).
constexpr float kTouchDistance = 0.01f;
}  // namespace

// One contact point, stored from the side of the collider with the lower instance ID (lo). seq
// records the order in which Bullet listed the points.
struct ContactTracker::PointEntry {
    int loId, hiId;
    uint32_t seq;
    Collider* lo;
    Collider* hi;
    Vector3 point;
    Vector3 normalOnLo;  // away from hi, into lo
    float separation;
    float impulse;
    bool trigger;
    bool dormant;
};

// All contact between two colliders in one step. loId and hiId form the sort key; first and count
// index points_ and hold only until the next Gather, so an Exit must not read them.
struct ContactTracker::Pair {
    Collider* lo = nullptr;
    Collider* hi = nullptr;
    int loId = 0, hiId = 0;
    uint32_t first = 0, count = 0;  // its points in points_
    Vector3 impulseOnLo;
    Vector3 loVelocity, hiVelocity;  // of their bodies, entering the step
    bool trigger = false;
    bool dormant = false;    // both sides asleep: no Stay callbacks
    bool announced = false;  // its Enter has been sent
    bool dead = false;       // ended early: a collider left the world
    Phase phase = Phase::Enter;
};

// Working storage for one Deliver call, kept between calls so its vectors can reuse their memory.
struct ContactTracker::Scratch {
    std::vector<Ref<Behaviour>> receivers;
    Collision collision;
};

namespace {
template <class P>
bool KeyLess(const P& a, const P& b) {
    // Order by lower ID, then higher: (1, 5) comes before (1, 7), and both before (2, 3).
    return a.loId != b.loId ? a.loId < b.loId : a.hiId < b.hiId;
}

Vector3 BodyVelocity(const Rigidbody* rb) {
    return rb ? rb->velocity() : Vector3::zero();
}

// The active behaviours of an object that take contact callbacks; objects without any (a
// city's static colliders on one object) are skipped without looking at their components.
void Collect(GameObject* go, const Collider* self, const Rigidbody* body, std::vector<Ref<Behaviour>>& out) {
    if (go->contactReceiverCount() == 0 || !go->activeInHierarchy()) return;
    const Component* transform = go->transform();
    for (auto& comp : go->components()) {
        const Component* c = comp.get();
        if (c == transform || c == self || c == body) continue;
        if (Behaviour* b = comp->AsBehaviour();
            b && (b->callbacks() & kCallsContacts) && b->isActiveAndEnabled())
            out.emplace_back(b);
    }
}

// Lowers the depth again on whichever return Deliver takes.
struct DepthGuard {
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    int& depth;
};
}  // namespace

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

int ContactTracker::pairCount() const {
    return static_cast<int>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.dead; }));
}

void ContactTracker::Clear() {
    points_.clear();
    pairs_.clear();
    next_.clear();
    exits_.clear();
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
    points_.clear();
    uint32_t seq = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const PhysicsTag* ta = PhysicsWorld::TagOf(a);
        const PhysicsTag* tb = PhysicsWorld::TagOf(b);
        if (!ta || !tb) continue;
        const bool trigger = ta->trigger || tb->trigger;
        // One awake side is enough to keep the Stay callbacks coming.
        const bool dormant = !a->isActive() && !b->isActive();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // A point 0.005 apart counts as touching, one 0.02 apart does not. A pair left with no
            // counted point drops out of the list and so gets its Exit.
            if (p.getDistance() > kTouchDistance) continue;
            Collider* ca = PhysicsWorld::ColliderOf(a, p.m_index0);
            Collider* cb = PhysicsWorld::ColliderOf(b, p.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // Ordering by ID gives a pair the same key in every step, whichever way round Bullet
            // reports its bodies.
            const bool aLo = ca->GetInstanceID() < cb->GetInstanceID();
            const Vector3 n0 = FromBt(p.m_normalWorldOnB);  // away from b, into a
            PointEntry e;
            e.lo = aLo ? ca : cb;
            e.hi = aLo ? cb : ca;
            e.loId = e.lo->GetInstanceID();
            e.hiId = e.hi->GetInstanceID();
            e.seq = seq++;
            e.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points into a, so it is flipped when a is the hi side.
            e.normalOnLo = aLo ? n0 : -n0;
            e.separation = p.getDistance();
            e.impulse = p.getAppliedImpulse();
            e.trigger = trigger;
            e.dormant = dormant;
            points_.push_back(e);
        }
    }
    GroupPairs();
    std::sort(next_.begin(), next_.end(), KeyLess<Pair>);
    // A pair split over several manifolds (rare) needs its points side by side: sort them too.
    for (size_t i = 1; i < next_.size(); ++i)
        if (!KeyLess(next_[i - 1], next_[i])) {
            // std::sort is not stable; seq keeps the points of one pair in Bullet's order.
            std::sort(points_.begin(), points_.end(), [](const PointEntry& x, const PointEntry& y) {
                if (x.loId != y.loId) return x.loId < y.loId;
                if (x.hiId != y.hiId) return x.hiId < y.hiId;
                return x.seq < y.seq;
            });
            // The points are now in key order, so the regrouped pairs come out sorted and unique.
            GroupPairs();
            break;
        }

    // Compare with the previous step's pairs (both lists are in key order).
    exits_.clear();
    // Both lists are walked once. With (1,2), (1,5) before and (1,5), (3,6) now, (1,2) goes to
    // exits_, (1,5) becomes Stay and (3,6) Enter.
    size_t p = 0;
    for (Pair& now : next_) {
        while (p < pairs_.size() && KeyLess(pairs_[p], now)) {
            if (!pairs_[p].dead) exits_.push_back(pairs_[p]);
            ++p;
        }
        now.phase = Phase::Enter;
        if (p < pairs_.size() && !KeyLess(now, pairs_[p])) {
            const Pair& before = pairs_[p];
            if (!before.dead) {
                if (before.trigger == now.trigger) {
                    now.phase = Phase::Stay;
                    now.announced = true;
                } else {
                    // The trigger flag changed while touching: the old record leaves with its old
                    // kind of Exit, and the new one stays at Enter.
                    exits_.push_back(before);
                }
            }
            ++p;
        }
    }
    for (; p < pairs_.size(); ++p)
        if (!pairs_[p].dead) exits_.push_back(pairs_[p]);
    // next_ takes over the old list, which the next GroupPairs clears.
    pairs_.swap(next_);
}

// One pair per run of points with the same colliders, in the order of points_.
void ContactTracker::GroupPairs() {
    next_.clear();
    for (size_t i = 0; i < points_.size();) {
        const PointEntry& e = points_[i];
        Pair pair;
        pair.lo = e.lo;
        pair.hi = e.hi;
        pair.loId = e.loId;
        pair.hiId = e.hiId;
        pair.first = static_cast<uint32_t>(i);
        pair.trigger = e.trigger;
        // Starts true and survives only if every point of the run is dormant.
        pair.dormant = true;
        size_t j = i;
        for (; j < points_.size() && points_[j].loId == e.loId && points_[j].hiId == e.hiId; ++j) {
            // Two points with normal (0, 1, 0) and impulses 2 and 3 add up to (0, 5, 0) on lo.
            pair.impulseOnLo += points_[j].normalOnLo * points_[j].impulse;
            pair.dormant = pair.dormant && points_[j].dormant;
        }
        pair.count = static_cast<uint32_t>(j - i);
        const Rigidbody* loBody = e.lo->rt_.body;
        const Rigidbody* hiBody = e.hi->rt_.body;
        // The velocity from before the step, as the solver has already changed the current one by
        // the time contacts are read.
        pair.loVelocity = loBody ? loBody->rt_.preStepVelocity : Vector3::zero();
        pair.hiVelocity = hiBody ? hiBody->rt_.preStepVelocity : Vector3::zero();
        next_.push_back(pair);
        i = j;
    }
}

void ContactTracker::Dispatch() {
    for (size_t i = 0; i < exits_.size(); ++i) {
        if (exits_[i].dead) continue;
        // Marked before sending, so that a callback removing one of these colliders does not send
        // the same Exit again.
        exits_[i].dead = true;
        Send(exits_[i], Phase::Exit);
    }
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].dead || pairs_[i].phase != Phase::Enter) continue;
        // Set before the call: if the callback takes a collider out, EndPairsOf sees that this
        // Enter went out and sends the matching Exit.
        pairs_[i].announced = true;
        Send(pairs_[i], Phase::Enter);
    }
    for (size_t i = 0; i < pairs_.size(); ++i) {
        // Sleeping pairs are skipped here only; their Enter and Exit are still sent.
        if (pairs_[i].dead || pairs_[i].phase != Phase::Stay || pairs_[i].dormant) continue;
        Send(pairs_[i], Phase::Stay);
    }
    exits_.clear();
}

void ContactTracker::Send(Pair& pair, Phase phase) {
    // The lo side goes first. If its callbacks end the pair, the hi side gets nothing more for
    // this phase.
    if (Deliver(pair, phase, true)) Deliver(pair, phase, false);
}

ContactTracker::Scratch& ContactTracker::ScratchAt(int depth) {
    while (static_cast<int>(scratch_.size()) <= depth) scratch_.push_back(std::make_unique<Scratch>());
    // Scratch objects are held by pointer, so growing the vector in a nested call leaves the outer
    // call's reference valid.
    return *scratch_[static_cast<size_t>(depth)];
}

bool ContactTracker::Deliver(Pair& pair, Phase phase, bool loSide) {
    // Taken before the guard raises depth_: a Deliver started from a callback below then uses the
    // next scratch and leaves this receiver list and Collision alone.
    Scratch& s = ScratchAt(depth_);
    DepthGuard guard(depth_);
    Collider* self = loSide ? pair.lo : pair.hi;
    Collider* other = loSide ? pair.hi : pair.lo;
    s.receivers.clear();
    Rigidbody* selfBody = self->rt_.body;
    Collect(self->gameObject(), self, selfBody, s.receivers);
    // The body's object is added only when it is a different one, or its behaviours would be
    // called twice.
    if (selfBody && selfBody->gameObject() != self->gameObject())
        Collect(selfBody->gameObject(), self, selfBody, s.receivers);
    // No listeners on this side is no reason to stop; true lets the other side have its turn.
    if (s.receivers.empty()) return true;

    const Ref<Collider> selfRef(self), otherRef(other);
    Rigidbody* otherBody = other->rt_.body;
    Collision& col = s.collision;
    if (!pair.trigger) {
        col.collider = other;
        col.gameObject = other->gameObject();
        col.rigidbody = otherBody;
        col.transform = otherBody ? otherBody->transform() : other->transform();
        col.contacts.clear();
        if (phase == Phase::Exit) {
            // An Exit has no points of this step to draw on, so it carries no contacts, zero
            // impulse and the bodies' current velocities.
            col.relativeVelocity = BodyVelocity(otherBody) - BodyVelocity(selfBody);
            col.impulse = Vector3::zero();
        } else {
            // Records are stored for lo, so the hi side sees normals and impulse negated.
            const float sign = loSide ? 1.0f : -1.0f;
            for (uint32_t k = pair.first; k < pair.first + pair.count; ++k) {
                const PointEntry& e = points_[k];
                col.contacts.push_back({e.point, e.normalOnLo * sign, self, other, e.separation});
            }
            // Other minus self: with lo at 1 and hi at 4 along an axis, lo is told 3 and hi -3.
            col.relativeVelocity =
                loSide ? pair.hiVelocity - pair.loVelocity : pair.loVelocity - pair.hiVelocity;
            col.impulse = pair.impulseOnLo * sign;
        }
    }
    // An Exit ignores the dead flag, since its pair is marked dead before it is sent.
    const auto alive = [&] { return selfRef && otherRef && (phase == Phase::Exit || !pair.dead); };
    for (auto& ref : s.receivers) {
        if (!alive()) return false;
        Behaviour* b = ref.Get();
        // Checked again for each receiver, because an earlier callback in this loop may have
        // disabled or deactivated it.
        if (!b || !b->isActiveAndEnabled() || !b->gameObject()->activeInHierarchy()) continue;
        if (pair.trigger) {
            if (phase == Phase::Enter)
                b->OnTriggerEnter(*other);
            else if (phase == Phase::Stay)
                b->OnTriggerStay(*other);
            else
                b->OnTriggerExit(*other);
        } else {
            if (phase == Phase::Enter)
                b->OnCollisionEnter(col);
            else if (phase == Phase::Stay)
                b->OnCollisionStay(col);
            else
                b->OnCollisionExit(col);
        }
    }
    return alive();
}

void ContactTracker::EndPairsOf(Collider* c, bool sendExits) {
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].dead || (pairs_[i].lo != c && pairs_[i].hi != c)) continue;
        // This also stops a Deliver in progress: if an Enter callback disables its collider, the
        // Exit goes out from here first, then the outer loop finds the pair dead and calls no
        // further receivers.
        pairs_[i].dead = true;
        // A pair whose Enter was not yet sent ends silently, so no behaviour gets an Exit without
        // an Enter.
        if (sendExits && pairs_[i].announced) Send(pairs_[i], Phase::Exit);
    }
    // Exits still waiting from the last Gather are sent now, while the collider is still there to
    // be named in them.
    for (size_t i = 0; i < exits_.size(); ++i) {
        if (exits_[i].dead || (exits_[i].lo != c && exits_[i].hi != c)) continue;
        exits_[i].dead = true;
        if (sendExits) Send(exits_[i], Phase::Exit);
    }
}

void ContactTracker::RemoveCollider(Collider* c) {
    EndPairsOf(c, true);
}

void ContactTracker::Forget(Collider* c) {
    EndPairsOf(c, false);
}
