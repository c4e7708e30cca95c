#pragma once
// Local positions and rotations for every channel an animator drives: one channel per humanoid
// bone (the HumanBodyBones value), then one per extra path the controller binds. A pose starts
// as the bind pose (what the transforms held when the animator bound them); motions overwrite
// the channels they animate, and whatever they leave alone stays at the bind pose.
#include <cstdint>
#include <vector>

#include "platform/anim/HumanBodyBones.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

struct PoseChannel {
    Vector3 position;
    Quaternion rotation;
};

class AnimationPose {
  public:
    // Shares the animator's bind pose; starts as it with nothing written.
    void Init(const std::vector<PoseChannel>* bind);
    void ResetToBind();
    void CopyFrom(const AnimationPose& other);

    int channelCount() const { return static_cast<int>(channels_.size()); }

    // Writes to channels outside the pose are ignored, so a clip may name bones a skeleton lacks.
    void SetLocalRotation(int channel, const Quaternion& q);
    void SetLocalPosition(int channel, const Vector3& p);
    // The bind value turned by q (bind * q) / moved by offset, in the parent's space.
    void RotateFromBind(int channel, const Quaternion& q);
    void OffsetFromBind(int channel, const Vector3& offset);
    Quaternion localRotation(int channel) const;
    Vector3 localPosition(int channel) const;
    Quaternion bindRotation(int channel) const;
    Vector3 bindPosition(int channel) const;
    bool written(int channel) const;

    void SetLocalRotation(HumanBodyBones b, const Quaternion& q) { SetLocalRotation(BoneIndex(b), q); }
    void SetLocalPosition(HumanBodyBones b, const Vector3& p) { SetLocalPosition(BoneIndex(b), p); }
    void RotateFromBind(HumanBodyBones b, const Quaternion& q) { RotateFromBind(BoneIndex(b), q); }
    void OffsetFromBind(HumanBodyBones b, const Vector3& offset) { OffsetFromBind(BoneIndex(b), offset); }
    Quaternion localRotation(HumanBodyBones b) const { return localRotation(BoneIndex(b)); }
    Vector3 localPosition(HumanBodyBones b) const { return localPosition(BoneIndex(b)); }

    // This pose becomes a blended with b: t = 0 gives a, 1 gives b (all three the same size).
    void Mix(const AnimationPose& a, const AnimationPose& b, float t);
    // A layer on top: the channels `top` wrote move towards it by weight; the rest stay.
    void Overlay(const AnimationPose& top, float weight);

    const PoseChannel& channel(int i) const { return channels_[i]; }

  private:
    bool InRange(int channel) const { return channel >= 0 && channel < channelCount(); }

    const std::vector<PoseChannel>* bind_ = nullptr;
    std::vector<PoseChannel> channels_;
    std::vector<uint8_t> written_;  // bit 1 rotation, bit 2 position
};
