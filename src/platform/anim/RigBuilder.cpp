/*
 * Keeps a list of constraints and, on each Evaluate, undoes what they all wrote before running
 * them again in list order. The list is rebuilt when the shared generation counter has moved;
 * builtGeneration_ starts at 0 and the counter at 1, so the first Evaluate builds it.
 */
#include "platform/anim/RigBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void RigBuilder::Build() {
    // Constraints that leave the rig still get to hand their bones back.
    RestoreAll();
    found_.clear();
    gameObject()->GetComponentsInChildren<RigConstraint>(found_, true);
    constraints_.clear();
    for (RigConstraint* c : found_) constraints_.emplace_back(c);
    builtGeneration_ = RigConstraint::generation();
}

// Reverse order matters when two constraints drive one bone: the later one recorded the earlier
// one's output as its underlying pose, so it must be undone first for the earlier one's check to
// match.
void RigBuilder::RestoreAll() {
    for (auto it = constraints_.rbegin(); it != constraints_.rend(); ++it)
        if (RigConstraint* c = it->Get()) c->RestoreUnderlyingPose();
}

void RigBuilder::Evaluate() {
    if (builtGeneration_ != RigConstraint::generation()) Build();
    RestoreAll();
    for (auto& ref : constraints_) {
        RigConstraint* c = ref.Get();
        // Checked on each run, after the restore, so a constraint switched off or set to weight 0
        // has already given its bones back.
        if (c && c->isActiveAndEnabled() && c->weight > 0) c->EvaluateRecorded();
    }
}

void RigBuilder::OnEnable() {
    AnimationSystem::Register(this);
}

void RigBuilder::OnDisable() {
    AnimationSystem::Unregister(this);
    RestoreAll();
}

void RigBuilder::ListFields(FieldTable& t) {
    Component::ListFields(t);
    t.Show("constraints", [this] { return constraintCount(); });
}
