#pragma once
// Which transform plays which humanoid bone. Held by value in an Animator; the handles are
// re-pointed when the character is copied, so a ragdoll copy maps its own bones.
#include <array>

#include "platform/anim/HumanBodyBones.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class HumanAvatar {
  public:
    // The bone's transform, or null when unmapped (or destroyed, or LastBone).
    Transform* Get(HumanBodyBones bone) const;
    void Set(HumanBodyBones bone, Transform* t);
    bool Has(HumanBodyBones bone) const { return Get(bone) != nullptr; }
    // Every required bone is mapped.
    bool IsValid() const;
    // Nothing is mapped: not a humanoid.
    bool IsEmpty() const;

  private:
    std::array<Ref<Transform>, kHumanBoneCount> bones_;
};
