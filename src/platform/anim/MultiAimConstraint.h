#pragma once
// Turns the constrained object so its aim axis points at the weighted mean of the sources'
// positions (a head looking at a target). The turn is limited to maxAngle away from the
// animated aim. With an up reference the object also rolls about the aim so its up axis
// leans towards that up; without one it takes the shortest turn and keeps its roll.
#include <vector>

#include "platform/anim/RigConstraint.h"

enum class AimWorldUp { None, SceneUp, ObjectUp };

class MultiAimConstraint final : public RigConstraint {
    TT_COMPONENT(MultiAimConstraint)
    void ListFields(FieldTable& t) override;
  public:
    MultiAimConstraint() = default;
    MultiAimConstraint(const MultiAimConstraint& other) = default;

    Ref<Transform> constrainedObject;  // empty: this object
    std::vector<WeightedTransform> sourceObjects;
    Vector3 aimAxis = Vector3::forward();  // in the constrained object's own space
    Vector3 upAxis = Vector3::up();
    AimWorldUp worldUpType = AimWorldUp::None;
    Ref<Transform> worldUpObject;  // its up is the reference for ObjectUp
    float maxAngle = 180;          // degrees

    void Evaluate() override;
    void CollectDriven(std::vector<Transform*>& out) const override;

  private:
    Transform* Constrained() const { return constrainedObject ? constrainedObject.Get() : transform(); }
};
