/*
 * Checks the arguments of scene queries, hands them to the active world, and keeps the layer
 * collision matrix. Casts share one check that drops unusable input before Bullet sees it, and the
 * shorter overloads forward to the fuller ones. Directions are normalized on the way in, so
 * distances are in world units whatever length the caller passed. Without an active world the
 * queries find nothing. The matrix belongs to the program rather than to a world, and its version
 * number goes up with each write or reset.
 */
#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Bit b of row a set: layers a and b collide.
std::array<uint32_t, LayerMask::kLayerCount>& Matrix() {
    // Starts with every bit set, so all layers collide until a pair is switched off.
    static std::array<uint32_t, LayerMask::kLayerCount> rows = [] {
        std::array<uint32_t, LayerMask::kLayerCount> r;
        r.fill(~0u);
        return r;
    }();
    return rows;
}

unsigned g_matrixVersion = 1;

// Collide overrides the global flag, UseGlobal reads it at the time of the call, and Ignore falls
// through to false.
bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

// The world to query, or null when the arguments cannot make a query.
PhysicsWorld* QueryWorld(Vector3 origin, Vector3 direction, float maxDistance, const char* what) {
    PhysicsWorld* world = PhysicsWorld::Active();
    if (!world) return nullptr;
    // An infinite distance is the default and must pass, so only NaN is refused for it, while
    // origin and direction must be finite.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Debug::LogWarning(std::string("Physics.") + what +
                          ": origin, direction or distance is not a finite number; no hit");
        return nullptr;
    }
    // The limit is on the squared length, so directions shorter than about 1e-6 count as zero and
    // could not be normalized reliably. These cases are ordinary misses and are not logged; a
    // distance of exactly 0 still goes through.
    if (direction.sqrMagnitude() < 1e-12f || maxDistance < 0) return nullptr;
    return world;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    PhysicsWorld* world = QueryWorld(origin, direction, maxDistance, "Raycast");
    // When no query is made, hit keeps whatever the caller had in it.
    return world && world->RayClosest(ToBt(origin), ToBt(direction.normalized()), maxDistance, layerMask,
                                      HitTriggers(q), hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance,
                        int layerMask, QueryTriggerInteraction q) {
    // Cleared before the checks, so a refused query leaves an empty list instead of the previous
    // results.
    out.clear();
    PhysicsWorld* world = QueryWorld(origin, direction, maxDistance, "RaycastAll");
    return world ? world->RayAll(ToBt(origin), ToBt(direction.normalized()), maxDistance, layerMask,
                                 HitTriggers(q), out)
                 : 0;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* world = QueryWorld(origin, direction, maxDistance, "SphereCast");
    if (!world) return false;
    if (!std::isfinite(radius) || radius <= 0) {
        Debug::LogWarning("Physics.SphereCast: radius " + std::to_string(radius) + " is not usable; no hit");
        return false;
    }
    // The shape lives on the stack for the length of the sweep, so the query allocates nothing for
    // it.
    btSphereShape sphere(radius);
    return world->Sweep(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                        ToBt(direction.normalized()), maxDistance, radius, layerMask, HitTriggers(q), hit);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* world = QueryWorld(center, direction, maxDistance, "BoxCast");
    if (!world) return false;
    // A box with no thickness on some axis is refused, as is one with a negative extent.
    if (!IsFinite(halfExtents) || halfExtents.x <= 0 || halfExtents.y <= 0 || halfExtents.z <= 0 ||
        !IsFinite(orientation)) {
        Debug::LogWarning("Physics.BoxCast: half extents " + halfExtents.ToString() +
                          " or orientation not usable; no hit");
        return false;
    }
    btBoxShape box(ToBt(halfExtents));
    // Bullet's box keeps its margin inside its outer size, so a margin close to the thinnest half
    // extent would leave almost no core. With a margin of 0.04, a half extent of 0.1 is below 0.16
    // and the margin drops to 0.025. Changing it leaves the outer size as it was.
    const float thinnest = std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
    if (thinnest < 4 * box.getMargin()) box.setMargin(thinnest * 0.25f);
    // The length of the half extents is the distance from centre to corner, the radius of a sphere
    // around the box: (1, 2, 2) gives 3.
    return world->Sweep(box, ToBt(center, Quaternion::Normalize(orientation)), ToBt(direction.normalized()),
                        maxDistance, halfExtents.magnitude(), layerMask, HitTriggers(q), hit);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
    // The difference serves as both direction and range: from (0,0,0) to (0,3,4) the cast goes 5
    // units. Equal points give a zero direction and therefore miss.
    const Vector3 d = end - start;
    return Raycast(start, d, hit, d.magnitude(), layerMask, q);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction q) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, q);
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, int layerMask,
                           QueryTriggerInteraction q) {
    out.clear();
    PhysicsWorld* world = PhysicsWorld::Active();
    if (!world) return 0;
    // There is no direction to check, so QueryWorld is not used. Unlike SphereCast, a radius of 0
    // is accepted.
    if (!IsFinite(center) || !std::isfinite(radius) || radius < 0) {
        Debug::LogWarning("Physics.OverlapSphere: centre or radius is not usable; nothing found");
        return 0;
    }
    return world->OverlapSphere(ToBt(center), radius, layerMask, HitTriggers(q), &out);
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* world = PhysicsWorld::Active();
    if (!world) return false;
    if (!IsFinite(center) || !std::isfinite(radius) || radius < 0) {
        Debug::LogWarning("Physics.CheckSphere: centre or radius is not usable; nothing found");
        return false;
    }
    // The null list asks for the count alone, so no buffer is needed.
    return world->OverlapSphere(ToBt(center), radius, layerMask, HitTriggers(q), nullptr) > 0;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogWarning("Physics.IgnoreLayerCollision: layers " + std::to_string(layer1) + " and " +
                          std::to_string(layer2) + " must be 0..31; ignored");
        return;
    }
    auto& m = Matrix();
    // Both rows are written because the readers look at just one. Ignoring layers 3 and 5 clears
    // bit 5 in row 3 and bit 3 in row 5. With the same layer twice, both writes touch the same
    // bit, and that layer stops colliding with itself.
    const uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    if (ignore) {
        m[static_cast<size_t>(layer1)] &= ~bit2;
        m[static_cast<size_t>(layer2)] &= ~bit1;
    } else {
        m[static_cast<size_t>(layer1)] |= bit2;
        m[static_cast<size_t>(layer2)] |= bit1;
    }
    // Goes up even when the pair was already in the requested state.
    ++g_matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer out of range is reported as not ignored.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (Matrix()[static_cast<size_t>(layer1)] & (1u << layer2)) == 0;
}

int Physics::GetLayerCollisionMask(int layer) {
    // The cast keeps the bits, so a full row comes out as -1, the same value as AllLayers.
    return ValidLayer(layer) ? static_cast<int>(Matrix()[static_cast<size_t>(layer)]) : 0;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Active()) world->Sync();
}

void Physics::ResetSettings() {
    // These values repeat the initialisers in the header, and the two must stay in step.
    gravity = Vector3(0, -9.81f, 0);
    queriesHitTriggers = true;
    Matrix().fill(~0u);
    // The version moves on instead of returning to 1, since a world that remembers an earlier
    // number could otherwise miss the reset.
    ++g_matrixVersion;
}

unsigned Physics::matrixVersion() {
    return g_matrixVersion;
}
