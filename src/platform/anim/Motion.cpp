/*
 * Samples motions into poses, either from a clip's function or by mixing two neighbouring children
 * of a blend tree. Trees may nest, so scratch poses come from a stack in MotionContext.
 */
#include "platform/anim/Motion.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

// Poses are held by pointer, so references already handed out survive when spare_ grows during
// nested sampling.
AnimationPose& MotionContext::TakePose() {
    // Grows only the first time a nesting depth is reached.
    if (taken_ == spare_.size()) spare_.push_back(std::make_unique<AnimationPose>());
    AnimationPose& pose = *spare_[taken_++];
    if (pose.channelCount() != static_cast<int>(bind_->size()))
        pose.Init(bind_);
    else
        pose.ResetToBind();
    return pose;
}

// Looping keeps the fraction: 2.3 becomes 0.3, 1 becomes 0, and floor takes -0.25 to 0.75.
// Otherwise 2.3 holds at 1.
float CycleTime(float normalizedTime, bool loop) {
    if (!loop) return Mathf::Clamp01(normalizedTime);
    return normalizedTime - std::floor(normalizedTime);
}

ProceduralClip::ProceduralClip(std::string name, float length, bool loop, SampleFn fn)
    : name_(std::move(name)), length_(length > 0 ? length : 1.0f), loop_(loop), fn_(std::move(fn)) {
    // Tests the argument, since length_ already holds the replacement.
    if (length <= 0) Debug::LogWarning("Clip '" + name_ + "' has no length; playing it over 1 s");
}

void ProceduralClip::Sample(AnimationPose& pose, float normalizedTime, MotionContext&) const {
    if (fn_) fn_(pose, CycleTime(normalizedTime, loop_));
}

BlendTree1D& BlendTree1D::Add(float threshold, std::shared_ptr<const Motion> motion) {
    if (!motion) {
        Debug::LogWarning("Blend tree on '" + parameter_ + "': child without a motion left out");
        return *this;
    }
    // Strictly rising thresholds keep the list sorted and the divisor in Locate above zero.
    if (!children_.empty() && threshold <= children_.back().threshold) {
        Debug::LogWarning("Blend tree on '" + parameter_ + "': threshold " + std::to_string(threshold) +
                          " does not rise; child left out");
        return *this;
    }
    children_.push_back({threshold, std::move(motion)});
    return *this;
}

// Needs at least one child; callers check. With thresholds 0, 2 and 6, a value of 3 gives lo 1, hi
// 2 and t 0.25. Values beyond either end select that end child alone.
void BlendTree1D::Locate(const Animator& animator, size_t& lo, size_t& hi, float& t) const {
    const float v = animator.ReadFloat(parameter_);
    lo = hi = 0;
    t = 0;
    if (v <= children_.front().threshold) return;
    if (v >= children_.back().threshold) {
        lo = hi = children_.size() - 1;
        return;
    }
    while (hi + 1 < children_.size() && children_[hi].threshold < v) ++hi;
    // The value exceeds the first threshold here, so hi has advanced at least once and cannot
    // wrap.
    lo = hi - 1;
    t = (v - children_[lo].threshold) / (children_[hi].threshold - children_[lo].threshold);
}

// Blends the lengths too: 1 s and 0.6 s at t 0.25 give 0.9 s.
float BlendTree1D::Duration(const Animator& animator) const {
    if (children_.empty()) return 1.0f;
    size_t lo, hi;
    float t;
    Locate(animator, lo, hi, t);
    return Mathf::Lerp(children_[lo].motion->Duration(animator), children_[hi].motion->Duration(animator), t);
}

bool BlendTree1D::IsLooping() const {
    for (const auto& c : children_)
        if (c.motion->IsLooping()) return true;
    return false;
}

void BlendTree1D::Sample(AnimationPose& pose, float normalizedTime, MotionContext& ctx) const {
    if (children_.empty()) return;
    size_t lo, hi;
    float t;
    Locate(ctx.animator(), lo, hi, t);
    if (lo == hi) {
        children_[lo].motion->Sample(pose, normalizedTime, ctx);
        return;
    }
    AnimationPose& a = ctx.TakePose();
    AnimationPose& b = ctx.TakePose();
    // Both children get the same normalised time, which keeps their cycles in step despite
    // different lengths.
    children_[lo].motion->Sample(a, normalizedTime, ctx);
    children_[hi].motion->Sample(b, normalizedTime, ctx);
    pose.Mix(a, b, t);
    // One return per take, and only after Mix has read both poses.
    ctx.ReturnPose();
    ctx.ReturnPose();
}
