/*
 * Maps bones to transforms through a fixed array indexed by bone number, with out-of-range bones
 * read as null and ignored on writing.
 */
#include "platform/anim/HumanAvatar.h"

Transform* HumanAvatar::Get(HumanBodyBones bone) const {
    const int i = BoneIndex(bone);
    return (i >= 0 && i < kHumanBoneCount) ? bones_[i].Get() : nullptr;
}

void HumanAvatar::Set(HumanBodyBones bone, Transform* t) {
    const int i = BoneIndex(bone);
    if (i >= 0 && i < kHumanBoneCount) bones_[i] = Ref<Transform>(t);
}

bool HumanAvatar::IsValid() const {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (IsRequiredHumanBone(BoneAt(i)) && !bones_[i]) return false;
    return true;
}

// Not the opposite of IsValid: an avatar with only Chest mapped is neither empty nor valid.
bool HumanAvatar::IsEmpty() const {
    for (const auto& b : bones_)
        if (b) return false;
    return true;
}
