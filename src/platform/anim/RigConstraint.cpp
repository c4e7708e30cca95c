/*
 * Wraps each Evaluate in a record of the driven bones' local position and rotation before and
 * after, which lets RestoreUnderlyingPose undo the write later. Restore must come before the next
 * EvaluateRecorded, since records are appended and only cleared there or by ForgetRecorded.
 */
#include "platform/anim/RigConstraint.h"

#include "platform/core/FieldTable.h"

#include <nlohmann/json.hpp>

namespace {
unsigned g_generation = 1;
}

unsigned RigConstraint::generation() {
    return g_generation;
}

void RigConstraint::ListFields(FieldTable& t) {
    Component::ListFields(t);
    t("weight", weight);
}

void RigConstraint::Awake() {
    ++g_generation;
}
void RigConstraint::OnDestroy() {
    ++g_generation;
}

void RigConstraint::RestoreUnderlyingPose() {
    // Last written first, so a bone written twice by this constraint unwinds in order.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        Transform* t = it->transform.Get();
        if (!t) continue;
        // Position and rotation must both still match what was written; if either has changed, the
        // bone has a new owner's pose and is left whole.
        if (t->localPosition() == it->writtenPosition && t->localRotation() == it->writtenRotation) {
            t->SetLocalPosition(it->underlyingPosition);
            t->SetLocalRotation(it->underlyingRotation);
        }
    }
    records_.clear();
}

void RigConstraint::EvaluateRecorded() {
    driven_.clear();
    CollectDriven(driven_);
    for (Transform* t : driven_)
        if (t) records_.push_back({Ref<Transform>(t), t->localPosition(), t->localRotation(), {}, {}});
    Evaluate();
    // Written values are read back from the transform rather than taken from the constraint, so
    // the later comparison sees the same stored form.
    for (auto& r : records_) {
        Transform* t = r.transform.Get();
        if (!t) continue;
        r.writtenPosition = t->localPosition();
        r.writtenRotation = t->localRotation();
    }
}
