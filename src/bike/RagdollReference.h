#pragma once
// The bodies of a rider ragdoll's parts, for code that pushes or pins a part.
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"

namespace Torvane {

class RagdollReference : public Component {
    TT_COMPONENT(RagdollReference)
    Ref<Rigidbody> hips, leftUpperLeg, leftLowerLeg, leftFoot, rightUpperLeg, rightLowerLeg, rightFoot, chest,
        leftUpperArm, leftLowerArm, leftHand, rightUpperArm, rightLowerArm, rightHand, head;
};

}  // namespace Torvane
