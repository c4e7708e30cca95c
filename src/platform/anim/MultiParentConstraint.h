#pragma once
// The constrained object follows a weighted blend of source transforms as if it were their
// child: with the offsets kept, it holds the placement it had relative to each source when
// the constraint first ran. Axis masks choose which local position and rotation axes follow.
#include <vector>

#include "platform/anim/RigConstraint.h"

class MultiParentConstraint final : public RigConstraint {
    TT_COMPONENT(MultiParentConstraint)
    void ListFields(FieldTable& t) override;
  public:
    MultiParentConstraint() = default;

    Ref<Transform> constrainedObject;  // empty: this object
    std::vector<WeightedTransform> sourceObjects;
    AxisMask constrainedPositionAxes;
    AxisMask constrainedRotationAxes;
    bool maintainPositionOffset = false;
    bool maintainRotationOffset = false;

    void Evaluate() override;
    void CollectDriven(std::vector<Transform*>& out) const override;
    // Forget the kept offsets; they are taken again from the pose at the next run.
    void ResetOffsets() { offsets_.clear(); }

  private:
    struct Offset {
        Vector3 position;
        Quaternion rotation;
    };
    Transform* Constrained() const;
    void CaptureOffsets(Transform& c);

    std::vector<Offset> offsets_;
};
