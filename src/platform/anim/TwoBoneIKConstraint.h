#pragma once
// Classic two-bone reach (thigh-shin-foot, upper arm-forearm-hand): turns root and mid so the
// tip lands on the target, bending in the plane that holds the hint (a knee or elbow goes
// towards its hint). A target out of reach straightens the chain and points it at the
// target; one too close folds it as far as the bone lengths allow. The tip then takes the
// target's rotation by targetRotationWeight.
#include <vector>

#include "platform/anim/RigConstraint.h"

class TwoBoneIKConstraint final : public RigConstraint {
    TT_COMPONENT(TwoBoneIKConstraint)
    void ListFields(FieldTable& t) override;
  public:
    TwoBoneIKConstraint() = default;
    TwoBoneIKConstraint(const TwoBoneIKConstraint& other) = default;

    Ref<Transform> root;
    Ref<Transform> mid;
    Ref<Transform> tip;
    Ref<Transform> target;
    Ref<Transform> hint;  // optional: without one the chain keeps its current bend plane
    float targetPositionWeight = 1;
    float targetRotationWeight = 1;
    float hintWeight = 1;

    void Evaluate() override;
    void CollectDriven(std::vector<Transform*>& out) const override;
};
