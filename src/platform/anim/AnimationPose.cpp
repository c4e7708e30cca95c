/*
 * Holds a position and a rotation per channel, plus a byte of flags for which of the two was
 * written. The setters raise the flags, ResetToBind clears them, and Overlay reads them to decide
 * what an upper layer may change. Init comes first, since it sizes both arrays; CopyFrom, Mix and
 * Overlay then walk two or three poses by the same index and need equal sizes.
 */
#include "platform/anim/AnimationPose.h"

#include <algorithm>

namespace {
constexpr uint8_t kRotationWritten = 1;
constexpr uint8_t kPositionWritten = 2;
}  // namespace

// Keeps the pointer, not a copy, so bind must outlive the pose. If that vector changes size, Init
// must run again, because ResetToBind copies its full length into channels_.
void AnimationPose::Init(const std::vector<PoseChannel>* bind) {
    bind_ = bind;
    channels_.resize(bind ? bind->size() : 0);
    written_.resize(channels_.size());
    ResetToBind();
}

void AnimationPose::ResetToBind() {
    if (bind_) std::copy(bind_->begin(), bind_->end(), channels_.begin());
    std::fill(written_.begin(), written_.end(), uint8_t{0});
}

void AnimationPose::CopyFrom(const AnimationPose& other) {
    // Same animator, same size: plain copies, no allocation.
    std::copy(other.channels_.begin(), other.channels_.end(), channels_.begin());
    std::copy(other.written_.begin(), other.written_.end(), written_.begin());
}

void AnimationPose::SetLocalRotation(int channel, const Quaternion& q) {
    if (!InRange(channel)) return;
    channels_[channel].rotation = q;
    written_[channel] |= kRotationWritten;
}

void AnimationPose::SetLocalPosition(int channel, const Vector3& p) {
    if (!InRange(channel)) return;
    channels_[channel].position = p;
    written_[channel] |= kPositionWritten;
}

// Starts from the bind value, not the current one, so repeated calls replace each other instead of
// adding up.
void AnimationPose::RotateFromBind(int channel, const Quaternion& q) {
    SetLocalRotation(channel, bindRotation(channel) * q);
}

void AnimationPose::OffsetFromBind(int channel, const Vector3& offset) {
    SetLocalPosition(channel, bindPosition(channel) + offset);
}

Quaternion AnimationPose::localRotation(int channel) const {
    return InRange(channel) ? channels_[channel].rotation : Quaternion::identity();
}

Vector3 AnimationPose::localPosition(int channel) const {
    return InRange(channel) ? channels_[channel].position : Vector3::zero();
}

Quaternion AnimationPose::bindRotation(int channel) const {
    return (InRange(channel) && bind_) ? (*bind_)[channel].rotation : Quaternion::identity();
}

Vector3 AnimationPose::bindPosition(int channel) const {
    return (InRange(channel) && bind_) ? (*bind_)[channel].position : Vector3::zero();
}

bool AnimationPose::written(int channel) const {
    return InRange(channel) && written_[channel] != 0;
}

// Either source may be this pose: each element is read before it is overwritten. A channel written
// in one source alone still blends, against the value the other holds for it.
void AnimationPose::Mix(const AnimationPose& a, const AnimationPose& b, float t) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        channels_[i].position = Vector3::Lerp(a.channels_[i].position, b.channels_[i].position, t);
        channels_[i].rotation = Quaternion::Slerp(a.channels_[i].rotation, b.channels_[i].rotation, t);
        written_[i] = a.written_[i] | b.written_[i];
    }
}

void AnimationPose::Overlay(const AnimationPose& top, float weight) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        const uint8_t w = top.written_[i];
        // Rotation and position are tested apart, so a layer that wrote a bone's rotation leaves
        // its position to the layers below.
        if (w & kRotationWritten)
            channels_[i].rotation =
                Quaternion::Slerp(channels_[i].rotation, top.channels_[i].rotation, weight);
        if (w & kPositionWritten)
            channels_[i].position = Vector3::Lerp(channels_[i].position, top.channels_[i].position, weight);
        written_[i] |= w;
    }
}
