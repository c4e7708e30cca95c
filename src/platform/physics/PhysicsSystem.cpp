/*
 * Owns a physics world and drives it from the engine's frame and scene callbacks. The first system
 * made with a running engine becomes the current one, and PhysicsWorld::Active leads to its world,
 * which is how joints and queries reach it. Each callback then hands over to a single world
 * method.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
PhysicsSystem* g_current = nullptr;
}

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {
    // A refused system keeps its own empty world, so its methods still work, but engine_ stays
    // null and the engine never calls it.
    if (g_current) {
        Debug::LogError("A second physics system was created; the first one stays in charge");
        return;
    }
    if (!Engine::Exists()) {
        Debug::LogError("The physics system needs a running engine; create it after the engine");
        return;
    }
    // Claimed before the objects are added, so Active() already gives this world while they join.
    g_current = this;
    engine_ = &Engine::Get();
    engine_->AddSystem(this);
    // Objects made before the system existed join now.
    std::vector<Rigidbody*> bodies;
    FindObjectsOfType<Rigidbody>(bodies);
    // Disabled objects are skipped; a joint, for one, adds itself in OnEnable. Joints go last,
    // after the bodies they tie together.
    for (auto* rb : bodies)
        if (rb->isActiveAndEnabled()) world_->AddBody(rb);
    std::vector<Collider*> colliders;
    FindObjectsOfType<Collider>(colliders);
    for (auto* c : colliders)
        if (c->isActiveAndEnabled()) world_->AddCollider(c);
    std::vector<Joint*> joints;
    FindObjectsOfType<Joint>(joints);
    for (auto* j : joints)
        if (j->isActiveAndEnabled()) world_->AddJoint(j);
}

PhysicsSystem::~PhysicsSystem() {
    // Runs while g_current is still set, so Active() keeps working during the release.
    world_->ReleaseAll();
    if (g_current == this) g_current = nullptr;
    // The engine may be gone or replaced by now, so the system leaves only the one it joined.
    if (engine_ && Engine::Exists() && &Engine::Get() == engine_) engine_->RemoveSystem(this);
}

PhysicsSystem* PhysicsSystem::Current() {
    return g_current;
}

// Defined here because g_current is visible only in this file.
PhysicsWorld* PhysicsWorld::Active() {
    return g_current ? &g_current->world() : nullptr;
}

void PhysicsSystem::PhysicsStep(float fixedDeltaTime) {
    world_->Step(fixedDeltaTime);
}

void PhysicsSystem::BeginFrame() {
    world_->ShowSimulatedPoses();
}

// The time arguments are unused. The interpolated poses stay until BeginFrame asks for the
// simulated ones again.
void PhysicsSystem::AdvanceTweens(float, float) {
    world_->ShowInterpolatedPoses();
}

void PhysicsSystem::SceneUnloading() {
    world_->Reset();
}

void PhysicsSystem::SceneLoaded() {
    world_->Flush();
}

int PhysicsSystem::bodyCount() const {
    return world_->bodyCount();
}
int PhysicsSystem::colliderCount() const {
    return world_->colliderCount();
}
int PhysicsSystem::jointCount() const {
    return world_->jointCount();
}
int PhysicsSystem::contactPairCount() const {
    return world_->contactPairCount();
}
