#pragma once
// On each rider model of a bike: while this rider is the one on the bike, the crash uses its
// animator for the pose and its own ragdoll template, so the body thrown off looks like the
// character that rode.
#include "bike/RagdollActivator.h"
#include "platform/anim/Animator.h"
#include "platform/core/FieldTable.h"

namespace Torvane {

class RiderRagdoll : public Behaviour {
    TT_COMPONENT(RiderRagdoll)
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Copied(activator);
        t.Copied(animator);
        t.Copied(ragdollPrefab);
    }
    Ref<RagdollActivator> activator;
    Ref<Animator> animator;
    Ref<GameObject> ragdollPrefab;

    void OnEnable() override {
        if (!activator) return;
        activator->characterAnimator = animator;
        activator->characterRagdollPrefab = ragdollPrefab;
    }
};

}  // namespace Torvane
