#pragma once
// A pooled ragdoll body: asleep (kinematic, colliders off) while it waits, limp and thrown along
// the blow while it is shown.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Animator;
class Collider;
class Rigidbody;

class NPCRagdoll : public Behaviour {
    TT_COMPONENT(NPCRagdoll)
    void ListFields(FieldTable& t) override;
    NPCRagdoll() = default;

    Ref<Transform> rig;
    std::vector<Ref<Rigidbody>> ragdollBodies;
    std::vector<Ref<Collider>> ragdollColliders;
    Ref<Animator> animator;
    Ref<Collider> mainCollider;
    Ref<Rigidbody> mainRigidbody;

    void Awake() override;
    void SetRagdoll(bool enabled);
    void ApplyForceToRagdoll(Vector3 direction, float force);
    void ResetRagdoll();

    bool isLimp() const { return limp_; }

private:
    bool limp_ = false;
};
