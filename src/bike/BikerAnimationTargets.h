#pragma once
// The rider's pose targets on one bike model: where hips, spine, feet and hands go standing
// still, riding, riding fast, in the air and reversing. Set up by the bike's builder.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Torvane {

class BikerAnimationTargets : public Component {
    TT_COMPONENT(BikerAnimationTargets)
    Ref<Transform> hipIdleTarget, hipNormalSpeedTarget, hipHighSpeedTarget, hipInAirTarget, hipReverseTarget;
    Ref<Transform> spineIdleTarget, spineNormalSpeedTarget, spineHighSpeedTarget, spineReverseTarget;
    Ref<Transform> leftlegIdleTarget, leftlegInMotionTarget, leftlegReverseTarget;
    Ref<Transform> rightlegIdleTarget, rightlegInMotionTarget, rightlegReverseTarget;
    Ref<Transform> leftHandTarget, rightHandTarget, leftHandReverseTarget, rightHandReverseTarget;
};

}  // namespace Torvane
