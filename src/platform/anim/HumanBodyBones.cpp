/*
 * Gives each bone its display name and says which bones are mandatory.
 */
#include "platform/anim/HumanBodyBones.h"

namespace {
// Indexed by BoneIndex, so the order must match the enum exactly: Spine is 7 in both. A name left
// out would shift the later ones and leave a null pointer at the end.
constexpr const char* kNames[kHumanBoneCount] = {
    "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg",  "RightLowerLeg", "LeftFoot",
    "RightFoot",    "Spine",         "Chest",         "UpperChest",    "Neck",          "Head",
    "LeftShoulder", "RightShoulder", "LeftUpperArm",  "RightUpperArm", "LeftLowerArm",  "RightLowerArm",
    "LeftHand",     "RightHand",     "LeftToes",      "RightToes",
};
}  // namespace

const char* HumanBoneName(HumanBodyBones bone) {
    const int i = BoneIndex(bone);
    return (i >= 0 && i < kHumanBoneCount) ? kNames[i] : "LastBone";
}

// Fifteen of the 22 bones are required. Chest, UpperChest, Neck, both shoulders and both toes fall
// to the default, as does a newly added bone until it is listed here.
bool IsRequiredHumanBone(HumanBodyBones bone) {
    switch (bone) {
        case HumanBodyBones::Hips:
        case HumanBodyBones::Spine:
        case HumanBodyBones::Head:
        case HumanBodyBones::LeftUpperLeg:
        case HumanBodyBones::RightUpperLeg:
        case HumanBodyBones::LeftLowerLeg:
        case HumanBodyBones::RightLowerLeg:
        case HumanBodyBones::LeftFoot:
        case HumanBodyBones::RightFoot:
        case HumanBodyBones::LeftUpperArm:
        case HumanBodyBones::RightUpperArm:
        case HumanBodyBones::LeftLowerArm:
        case HumanBodyBones::RightLowerArm:
        case HumanBodyBones::LeftHand:
        case HumanBodyBones::RightHand:
            return true;
        default:
            return false;
    }
}
