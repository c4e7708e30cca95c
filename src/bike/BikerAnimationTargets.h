#pragma once
// The rider's pose targets on one bike model: where hips, spine, feet and hands go standing
// still, riding, riding fast, in the air and reversing. Set up by the bike's builder.
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Torvane {

class BikerAnimationTargets : public Component {
    TT_COMPONENT(BikerAnimationTargets)
    void ListFields(FieldTable& t) override {
        Component::ListFields(t);
        t.Copied(hipIdleTarget);
        t.Copied(hipNormalSpeedTarget);
        t.Copied(hipHighSpeedTarget);
        t.Copied(hipInAirTarget);
        t.Copied(hipReverseTarget);
        t.Copied(spineIdleTarget);
        t.Copied(spineNormalSpeedTarget);
        t.Copied(spineHighSpeedTarget);
        t.Copied(spineReverseTarget);
        t.Copied(leftlegIdleTarget);
        t.Copied(leftlegInMotionTarget);
        t.Copied(leftlegReverseTarget);
        t.Copied(rightlegIdleTarget);
        t.Copied(rightlegInMotionTarget);
        t.Copied(rightlegReverseTarget);
        t.Copied(leftHandTarget);
        t.Copied(rightHandTarget);
        t.Copied(leftHandReverseTarget);
        t.Copied(rightHandReverseTarget);
    }
    Ref<Transform> hipIdleTarget, hipNormalSpeedTarget, hipHighSpeedTarget, hipInAirTarget, hipReverseTarget;
    Ref<Transform> spineIdleTarget, spineNormalSpeedTarget, spineHighSpeedTarget, spineReverseTarget;
    Ref<Transform> leftlegIdleTarget, leftlegInMotionTarget, leftlegReverseTarget;
    Ref<Transform> rightlegIdleTarget, rightlegInMotionTarget, rightlegReverseTarget;
    Ref<Transform> leftHandTarget, rightHandTarget, leftHandReverseTarget, rightHandReverseTarget;
};

}  // namespace Torvane
