/*
 * Holds one rigid body reference per ragdoll part and lists them all in ListFields; it has no
 * behaviour of its own.
 */
#pragma once
// The bodies of a rider ragdoll's parts, for code that pushes or pins a part.
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"
#include "platform/physics/Rigidbody.h"

namespace Torvane {

class RagdollReference : public Component {
    TT_COMPONENT(RagdollReference)
    void ListFields(FieldTable& t) override {
        Component::ListFields(t);
        t.Copied(hips);
        t.Copied(leftUpperLeg);
        t.Copied(leftLowerLeg);
        t.Copied(leftFoot);
        t.Copied(rightUpperLeg);
        t.Copied(rightLowerLeg);
        t.Copied(rightFoot);
        t.Copied(chest);
        t.Copied(leftUpperArm);
        t.Copied(leftLowerArm);
        t.Copied(leftHand);
        t.Copied(rightUpperArm);
        t.Copied(rightLowerArm);
        t.Copied(rightHand);
        t.Copied(head);
    }
    // These start empty and nothing here fills them, so test one before using it. Each has its own
    // line in ListFields; keep the two lists in step when adding a part.
    Ref<Rigidbody> hips, leftUpperLeg, leftLowerLeg, leftFoot, rightUpperLeg, rightLowerLeg, rightFoot, chest,
        leftUpperArm, leftLowerArm, leftHand, rightUpperArm, rightLowerArm, rightHand, head;
};

}  // namespace Torvane
