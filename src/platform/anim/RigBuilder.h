#pragma once
// Runs the rig constraints below its object (its own included) after the animators, in
// hierarchy order: depth first, parents before children, components in the order added.
// A constraint must sit below its rig builder to run. Disabling the builder hands every bone
// back to the pose underneath.
#include <vector>

#include "platform/anim/RigConstraint.h"
#include "platform/core/Component.h"

class RigBuilder final : public Component {
    TT_COMPONENT(RigBuilder)
    void ListFields(FieldTable& t) override;
  public:
    RigBuilder() = default;

    // Gives the bones back, then runs every active, enabled, weighted constraint once.
    void Evaluate();
    // Collects the constraints again now (done by itself whenever constraints come or go).
    void Build();
    int constraintCount() const { return static_cast<int>(constraints_.size()); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void RestoreAll();

    std::vector<Ref<RigConstraint>> constraints_;
    std::vector<RigConstraint*> found_;  // reused by Build
    unsigned builtGeneration_ = 0;
};
