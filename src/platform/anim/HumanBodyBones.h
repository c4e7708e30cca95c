#pragma once
// The bone kinds of a humanoid skeleton. LastBone ends the list: loop `b < LastBone`.
#include <cstddef>

enum class HumanBodyBones {
    Hips = 0,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LastBone
};

constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

constexpr int BoneIndex(HumanBodyBones b) {
    return static_cast<int>(b);
}
constexpr HumanBodyBones BoneAt(int index) {
    return static_cast<HumanBodyBones>(index);
}

// "LeftUpperLeg" and so on; "LastBone" for the marker and anything out of range.
const char* HumanBoneName(HumanBodyBones bone);
// The bones a humanoid cannot do without (hips, spine, head, both legs and arms down to the hands).
bool IsRequiredHumanBone(HumanBodyBones bone);
