/*
 * Blends the sources' world positions and rotations, each first shifted by its kept offset if
 * asked, then converts the result to the parent's space, masks it by axis and mixes it in by
 * weight. Offsets are stored by source index, so that list and the sources must stay the same
 * length.
 */
#include "platform/anim/MultiParentConstraint.h"

#include <nlohmann/json.hpp>

#include "platform/anim/RigMath.h"
#include "platform/core/FieldTable.h"

Transform* MultiParentConstraint::Constrained() const {
    return constrainedObject ? constrainedObject.Get() : transform();
}

void MultiParentConstraint::CollectDriven(std::vector<Transform*>& out) const {
    out.push_back(Constrained());
}

// Stores the object's placement in each source's own frame, so turning the source later swings the
// offset with it. Source scale plays no part, here or in Evaluate.
void MultiParentConstraint::CaptureOffsets(Transform& c) {
    offsets_.clear();
    for (const auto& s : sourceObjects) {
        Offset o;
        if (Transform* src = s.transform.Get()) {
            const Quaternion inv = Quaternion::Inverse(src->rotation());
            o.position = inv * (c.position() - src->position());
            o.rotation = inv * c.rotation();
        }
        // An empty source still gets an entry, otherwise every later offset would pair with the
        // wrong source.
        offsets_.push_back(o);
    }
}

void MultiParentConstraint::Evaluate() {
    Transform* c = Constrained();
    if (!c) return;
    const bool keepOffsets = maintainPositionOffset || maintainRotationOffset;
    // Only a change in the number of sources triggers a new capture here; swapping one source for
    // another needs ResetOffsets.
    if (keepOffsets && offsets_.size() != sourceObjects.size()) CaptureOffsets(*c);

    RotationAverage rotations;
    Vector3 position;
    float total = 0;
    for (size_t i = 0; i < sourceObjects.size(); ++i) {
        Transform* src = sourceObjects[i].transform.Get();
        const float w = sourceObjects[i].weight;
        if (!src || w <= 0) continue;
        const Vector3 offPos = maintainPositionOffset ? offsets_[i].position : Vector3::zero();
        const Quaternion offRot = maintainRotationOffset ? offsets_[i].rotation : Quaternion::identity();
        // With an unrotated source at x = 1 and the object at x = 3, the kept offset is 2; when
        // the source moves to x = 5 it asks for x = 7.
        position += (src->position() + src->rotation() * offPos) * w;
        rotations.Add(src->rotation() * offRot, w);
        total += w;
    }
    // With no usable source nothing is written, which also avoids dividing by zero.
    if (total <= 0) return;
    position /= total;

    // Masks apply in the parent's space, where the local values live.
    Transform* parent = c->parent();
    const Vector3 wantedPos = parent ? parent->InverseTransformPoint(position) : position;
    const Quaternion wantedRot =
        parent ? Quaternion::Inverse(parent->rotation()) * rotations.Result() : rotations.Result();
    const Vector3 curPos = c->localPosition();
    const Quaternion curRot = c->localRotation();
    // A masked-off axis takes its current value as the target, so the blend below leaves it where
    // it is.
    const Vector3 maskedPos = MaskAxes(curPos, wantedPos, constrainedPositionAxes);
    const Quaternion maskedRot = MaskAxes(curRot, wantedRot, constrainedRotationAxes);
    const float w = ClampedWeight(weight);
    c->SetLocalPosition(Vector3::Lerp(curPos, maskedPos, w));
    c->SetLocalRotation(Quaternion::Slerp(curRot, maskedRot, w));
}

void MultiParentConstraint::ListFields(FieldTable& t) {
    RigConstraint::ListFields(t);
    t.Show("sources", [this] { return sourceObjects.size(); });
    t.Copied(constrainedObject);
    t.Copied(sourceObjects);
    t.Copied(constrainedPositionAxes);
    t.Copied(constrainedRotationAxes);
    t.Copied(maintainPositionOffset);
    t.Copied(maintainRotationOffset);
}
