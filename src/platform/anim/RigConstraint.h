#pragma once
// A constraint that poses part of a skeleton after animation. Constraints do nothing on their
// own: a RigBuilder on the character (an ancestor, or the same object) runs the active ones
// below it each frame, in hierarchy order, after the animators.
//
// A constraint is an overlay on the pose underneath: whatever it wrote last frame is taken
// back before it runs again, unless something else (an animator, a script) wrote the bone
// since. So weight 0.5 always means halfway between the underlying pose and the constrained
// one, with or without an animator, and a disabled constraint hands the bones back.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// A source transform with its share of the influence.
struct WeightedTransform {
    Ref<Transform> transform;
    float weight = 1;
};

struct AxisMask {
    bool x = true;
    bool y = true;
    bool z = true;
    bool all() const { return x && y && z; }
};

class RigConstraint : public Component {
  public:
    void ListFields(FieldTable& t) override;
    RigConstraint() = default;

    float weight = 1;  // 0: the underlying pose, 1: fully constrained

    // Poses the driven transforms. Called by the rig builder while active, enabled and weighted.
    virtual void Evaluate() = 0;
    // The transforms Evaluate writes.
    virtual void CollectDriven(std::vector<Transform*>& out) const = 0;

    // The rig builder's side: give back the bones, then run with the bones' state recorded.
    void RestoreUnderlyingPose();
    void EvaluateRecorded();
    void ForgetRecorded() { records_.clear(); }

    void Awake() override;
    void OnDestroy() override;
    // Raised whenever a constraint comes or goes; rig builders recollect when it moves.
    static unsigned generation();

  protected:
    static float ClampedWeight(float w) { return w < 0 ? 0.0f : (w > 1 ? 1.0f : w); }

  private:
    struct Record {
        Ref<Transform> transform;
        Vector3 underlyingPosition;
        Quaternion underlyingRotation;
        Vector3 writtenPosition;
        Quaternion writtenRotation;
    };
    std::vector<Record> records_;
    std::vector<Transform*> driven_;  // reused each frame
};
