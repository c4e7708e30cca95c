#pragma once
// What an animator state plays. A motion samples a pose at a normalised time (0..1 over one
// cycle); it is shared, immutable data, so one motion can serve every character.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationPose.h"

class Animator;

// What a motion may use while it samples: the animator's parameters and spare poses to blend in.
class MotionContext {
  public:
    MotionContext(const Animator& animator, std::vector<std::unique_ptr<AnimationPose>>& spare,
                  const std::vector<PoseChannel>* bind)
        : animator_(animator), spare_(spare), bind_(bind) {}
    const Animator& animator() const { return animator_; }
    // A pose reset to the bind pose; give it back (last taken, first returned) when done.
    AnimationPose& TakePose();
    void ReturnPose() { --taken_; }

  private:
    const Animator& animator_;
    std::vector<std::unique_ptr<AnimationPose>>& spare_;
    const std::vector<PoseChannel>* bind_;
    size_t taken_ = 0;
};

class Motion {
  public:
    virtual ~Motion() = default;
    // Seconds of one cycle with the animator's parameters as they are now.
    virtual float Duration(const Animator& animator) const = 0;
    virtual bool IsLooping() const = 0;
    // `pose` arrives as the bind pose; write the channels this motion animates.
    virtual void Sample(AnimationPose& pose, float normalizedTime, MotionContext& ctx) const = 0;
};

// A clip written as code: fn(pose, normalizedTime) sets the channels it animates.
class ProceduralClip final : public Motion {
  public:
    using SampleFn = std::function<void(AnimationPose& pose, float normalizedTime)>;
    ProceduralClip(std::string name, float length, bool loop, SampleFn fn);

    const std::string& name() const { return name_; }
    float Duration(const Animator&) const override { return length_; }
    bool IsLooping() const override { return loop_; }
    void Sample(AnimationPose& pose, float normalizedTime, MotionContext& ctx) const override;

  private:
    std::string name_;
    float length_;
    bool loop_;
    SampleFn fn_;
};

// Blends its children by one float parameter: between two neighbouring thresholds the two
// children mix in proportion; below the first or above the last, that child alone. Children
// play in step (same normalised time), so walk and run cycles keep their feet in phase.
class BlendTree1D final : public Motion {
  public:
    explicit BlendTree1D(std::string parameter) : parameter_(std::move(parameter)) {}
    // Thresholds must rise; an out-of-order child is logged and left out.
    BlendTree1D& Add(float threshold, std::shared_ptr<const Motion> motion);

    const std::string& parameter() const { return parameter_; }
    float Duration(const Animator& animator) const override;
    bool IsLooping() const override;
    void Sample(AnimationPose& pose, float normalizedTime, MotionContext& ctx) const override;

  private:
    struct Child {
        float threshold;
        std::shared_ptr<const Motion> motion;
    };
    // The two children around the parameter's value and the blend between them.
    void Locate(const Animator& animator, size_t& lo, size_t& hi, float& t) const;

    std::string parameter_;
    std::vector<Child> children_;
};

// Where a looping or one-shot motion is at `normalizedTime`, in 0..1.
float CycleTime(float normalizedTime, bool loop);
