/*
 * Switches a character between animated and limp by flipping its bodies, colliders and animator
 * together. Awake gathers the child parts, and SetRagdoll then drives those one way and the main
 * body, main collider and animator the other. A blow goes limp first and pushes afterwards, while
 * a reset clears the pose and ends in the animated state.
 */
#include "world/NPCRagdoll.h"

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void NPCRagdoll::Awake() {
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    gameObject()->GetComponentsInChildren<Rigidbody>(bodies, true);
    gameObject()->GetComponentsInChildren<Collider>(colliders, true);
    ragdollBodies.clear();
    ragdollColliders.clear();
    // The main body stays out of the list because SetRagdoll gives it the opposite kinematic
    // state.
    for (Rigidbody* b : bodies)
        if (b != mainRigidbody.Get()) ragdollBodies.push_back(Ref<Rigidbody>(b));
    for (Collider* c : colliders)
        if (c != mainCollider.Get()) ragdollColliders.push_back(Ref<Collider>(c));
    Debug::Log("[NPCRagdollController] Cached " + std::to_string(ragdollBodies.size()) + " bodies and " +
               std::to_string(ragdollColliders.size()) + " colliders.");
    for (auto& b : ragdollBodies) b->isKinematic = true;
}

void NPCRagdoll::SetRagdoll(bool enabled) {
    limp_ = enabled;
    for (auto& b : ragdollBodies) {
        if (!b) continue;
        b->isKinematic = !enabled;
        // Speeds are cleared in both directions, so a reused body starts limp or animated without
        // motion from its last use.
        b->SetVelocity(Vector3::zero());
        b->SetAngularVelocity(Vector3::zero());
    }
    for (auto& c : ragdollColliders)
        if (c) c->SetEnabled(enabled);
    if (mainCollider) mainCollider->SetEnabled(!enabled);
    if (mainRigidbody) mainRigidbody->isKinematic = enabled;
    if (animator) animator->SetEnabled(!enabled);
}

void NPCRagdoll::ApplyForceToRagdoll(Vector3 direction, float force) {
    // The bodies must stop being kinematic first, since a kinematic body does not respond to
    // forces.
    SetRagdoll(true);
    // Each body gets the whole impulse, not a share: a force of 10 on 12 bodies adds up to 120.
    for (auto& b : ragdollBodies)
        if (b) b->AddForce(direction * force, ForceMode::Impulse);
}

void NPCRagdoll::ResetRagdoll() {
    transform()->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    if (rig) rig->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    for (auto& b : ragdollBodies)
        if (b) b->isKinematic = true;
    if (animator) animator->SetEnabled(true);
    // This also restores the colliders, the main body and the limp flag, which the lines above
    // leave untouched.
    SetRagdoll(false);
}

void NPCRagdoll::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("bodies", [this] { return static_cast<int>(ragdollBodies.size()); });
    t.Show("limp", limp_);
    t.Copied(rig);
    t.Copied(animator);
    t.Copied(mainCollider);
    t.Copied(mainRigidbody);
}
