#pragma once
// The rider's pose targets on one bike model: where hips, spine, feet and hands go standing
// still, riding, riding fast, in the air and reversing. Set up by the bike's builder.
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Torvane {

// The pose targets one set of names carries: the bike's own set and the controller's copy of it.
template <class Targets>
void ListPoseTargets(FieldTable& t, Targets& o) {
    t.Copied(o.hipIdleTarget);
    t.Copied(o.hipNormalSpeedTarget);
    t.Copied(o.hipHighSpeedTarget);
    t.Copied(o.hipInAirTarget);
    t.Copied(o.hipReverseTarget);
    t.Copied(o.spineIdleTarget);
    t.Copied(o.spineNormalSpeedTarget);
    t.Copied(o.spineHighSpeedTarget);
    t.Copied(o.spineReverseTarget);
    t.Copied(o.leftlegIdleTarget);
    t.Copied(o.leftlegInMotionTarget);
    t.Copied(o.leftlegReverseTarget);
    t.Copied(o.rightlegIdleTarget);
    t.Copied(o.rightlegInMotionTarget);
    t.Copied(o.rightlegReverseTarget);
    t.Copied(o.leftHandTarget);
    t.Copied(o.rightHandTarget);
    t.Copied(o.leftHandReverseTarget);
    t.Copied(o.rightHandReverseTarget);
}

class BikerAnimationTargets : public Component {
    TT_COMPONENT(BikerAnimationTargets)
    void ListFields(FieldTable& t) override {
        Component::ListFields(t);
        ListPoseTargets(t, *this);
    }
    Ref<Transform> hipIdleTarget, hipNormalSpeedTarget, hipHighSpeedTarget, hipInAirTarget, hipReverseTarget;
    Ref<Transform> spineIdleTarget, spineNormalSpeedTarget, spineHighSpeedTarget, spineReverseTarget;
    Ref<Transform> leftlegIdleTarget, leftlegInMotionTarget, leftlegReverseTarget;
    Ref<Transform> rightlegIdleTarget, rightlegInMotionTarget, rightlegReverseTarget;
    Ref<Transform> leftHandTarget, rightHandTarget, leftHandReverseTarget, rightHandReverseTarget;
};

}  // namespace Torvane
