#pragma once
// The rider's rig: the constraints that bend the skeleton and the targets they follow.
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/MultiParentConstraint.h"
#include "platform/anim/TwistChainConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"

namespace Torvane {

class BikerRigReferences : public Component {
    TT_COMPONENT(BikerRigReferences)
    Ref<MultiParentConstraint> hipRig;
    Ref<TwistChainConstraint> spineRig;
    Ref<TwoBoneIKConstraint> RightLegRig, LeftLegRig, RightHandRig, LeftHandRig;
    Ref<MultiAimConstraint> headRig;
    Ref<Transform> hipTarget, spineRootTarget, spineTipTarget;
    Ref<Transform> rightLegTarget, rightLegHint, leftLegTarget, leftLegHint;
    Ref<Transform> rightHandTarget, rightHandHint, leftHandTarget, leftHandHint;
    Ref<Transform> headLookAtTarget;
};

}  // namespace Torvane
