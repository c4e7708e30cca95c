#pragma once
// Turns a chain of bones (root down to tip, the tip below the root) between two target
// rotations: the root takes the root target's world rotation, the tip the tip target's, and
// each bone between takes the blend for its distance along the chain. A spine bends smoothly
// this way. Rotations only; the bones keep their lengths. An empty target leaves that end as
// animated.
#include <vector>

#include "platform/anim/RigConstraint.h"

class TwistChainConstraint final : public RigConstraint {
    TT_COMPONENT(TwistChainConstraint)
    void ListFields(FieldTable& t) override;
  public:
    TwistChainConstraint() = default;

    Ref<Transform> root;
    Ref<Transform> tip;
    Ref<Transform> rootTarget;
    Ref<Transform> tipTarget;

    void Evaluate() override;
    void CollectDriven(std::vector<Transform*>& out) const override;

  private:
    // Adds the chain, root first; adds nothing and says false when the tip is not below the root.
    bool AppendChain(std::vector<Transform*>& out) const;

    std::vector<Transform*> chain_;
    std::vector<Quaternion> rotations_;
    std::vector<float> along_;
    bool warned_ = false;
};
