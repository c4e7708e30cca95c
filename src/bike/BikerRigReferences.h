/*
 * Keeps the rider's constraints and their targets together on one component. BikerRig::Seat fills
 * it while building the rig and passes most of the targets on to the animation controller; nothing
 * here moves or solves anything.
 */
#pragma once
// The rider's rig: the constraints that bend the skeleton and the targets they follow.
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/MultiParentConstraint.h"
#include "platform/anim/TwistChainConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/core/FieldTable.h"

namespace Torvane {

class BikerRigReferences : public Component {
    TT_COMPONENT(BikerRigReferences)
    void ListFields(FieldTable& t) override {
        // A new reference needs its own line here as well as its declaration, or the field table
        // won't know of it.
        Component::ListFields(t);
        t.Copied(hipRig);
        t.Copied(spineRig);
        t.Copied(RightLegRig);
        t.Copied(LeftLegRig);
        t.Copied(RightHandRig);
        t.Copied(LeftHandRig);
        t.Copied(headRig);
        t.Copied(hipTarget);
        t.Copied(spineRootTarget);
        t.Copied(spineTipTarget);
        t.Copied(rightLegTarget);
        t.Copied(rightLegHint);
        t.Copied(leftLegTarget);
        t.Copied(leftLegHint);
        t.Copied(rightHandTarget);
        t.Copied(rightHandHint);
        t.Copied(leftHandTarget);
        t.Copied(leftHandHint);
        t.Copied(headLookAtTarget);
    }
    Ref<MultiParentConstraint> hipRig;
    Ref<TwistChainConstraint> spineRig;
    // All four sit on the same rig object, so these references are what tells them apart.
    Ref<TwoBoneIKConstraint> RightLegRig, LeftLegRig, RightHandRig, LeftHandRig;
    Ref<MultiAimConstraint> headRig;
    Ref<Transform> hipTarget, spineRootTarget, spineTipTarget;
    Ref<Transform> rightLegTarget, rightLegHint, leftLegTarget, leftLegHint;
    // The elbow hints are kept only here; the controller gets the hand targets and the knee hints.
    Ref<Transform> rightHandTarget, rightHandHint, leftHandTarget, leftHandHint;
    Ref<Transform> headLookAtTarget;
};

}  // namespace Torvane
