/*
 * Turns a few body measurements into a bone hierarchy. Build checks its input, derives segment
 * lengths from the height, then creates bones from the hips outwards, because each needs its
 * parent's transform. Every bone goes through Skeleton::Bone, which creates the object, records it
 * in the avatar and offers it to the visual hook.
 */
#include "platform/anim/HumanoidBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace {
using B = HumanBodyBones;

class Skeleton {
  public:
    // Keeps references to both arguments, so a Skeleton must not outlive them; Build uses it only
    // as a local.
    Skeleton(HumanAvatar& avatar, const HumanoidVisualHook& hook) : avatar_(avatar), hook_(hook) {}

    Transform* Bone(B bone, Transform* parent, Vector3 localPosition, Vector3 size, Vector3 center) {
        GameObject* go = GameObject::Create(HumanBoneName(bone), parent);
        go->transform()->SetLocalPosition(localPosition);
        avatar_.Set(bone, go->transform());
        // Runs after the bone is placed and mapped but before its children exist. The test is
        // needed because calling an empty std::function throws.
        if (hook_) hook_(bone, go, BoneSegment{size, center});
        return go->transform();
    }

  private:
    HumanAvatar& avatar_;
    const HumanoidVisualHook& hook_;
};

// A hip width of zero is allowed and puts both legs on the centre line. NaN fails these
// comparisons, so it is rejected too.
bool Usable(const HumanoidBuild& b) {
    return b.height > 0.1f && b.shoulderWidth > 0 && b.hipWidth >= 0 && b.limbThickness > 0 &&
           b.torsoDepth > 0 && b.headSize > 0 && b.footLength > 0;
}
}  // namespace

HumanAvatar HumanoidBuilder::Build(GameObject* root, const HumanoidBuild& b,
                                   const HumanoidVisualHook& addVisual) {
    HumanAvatar avatar;
    if (!root) {
        Debug::LogError("HumanoidBuilder: no root object to build under");
        return avatar;
    }
    // Both checks come before any bone is created, so a refused build leaves the root without a
    // partial skeleton.
    if (!Usable(b)) {
        Debug::LogError("HumanoidBuilder: unusable proportions for '" + root->name + "'");
        return avatar;
    }
    const float h = b.height;
    const float limb = b.limbThickness;
    // Heights as fractions of the body: ankle, knee and hip joints, then up the spine.
    const float ankle = 0.045f * h, lowerLeg = 0.245f * h, upperLeg = 0.245f * h;
    const float hipsY = ankle + lowerLeg + upperLeg;
    // Each value is the rise from the parent joint to the named one, so a bone's own box takes the
    // next value as its height: the spine box is chest tall.
    const float spine = 0.035f * h, chest = 0.06f * h, upperChest = 0.09f * h, neck = 0.11f * h;
    // The head takes what is left of the height: the joints below it add up to 0.87h, leaving
    // 0.13h, or 0.234 m at 1.8 m. Raising another fraction shrinks the head.
    const float headUp = 0.04f * h,
                headHeight = 1.0f * h - (hipsY + spine + chest + upperChest + neck + headUp);
    const float upperArm = 0.17f * h, lowerArm = 0.15f * h, hand = 0.1f * h;
    const float torsoWidth = Mathf::Max(b.shoulderWidth - 2 * limb, limb);
    // Centre line of the arm, half a limb inside the shoulder width: 0.23 - 0.05 = 0.18 m with the
    // defaults.
    const float armX = b.shoulderWidth * 0.5f - limb * 0.5f;
    const float shoulderX = armX * 0.35f, shoulderUp = 0.08f * h;
    const float foot = b.footLength;

    Skeleton s(avatar, addVisual);
    Transform* hips = s.Bone(B::Hips, root->transform(), {0, hipsY, 0},
                             {b.hipWidth + limb, 0.09f * h, b.torsoDepth}, {0, 0, 0});
    // Side -1 is left, at negative x. Thigh, shin and ankle heights sum to hipsY, which puts the
    // soles at the root's height.
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        Transform* thigh =
            s.Bone(left ? B::LeftUpperLeg : B::RightUpperLeg, hips, {side * b.hipWidth * 0.5f, 0, 0},
                   {limb * 1.2f, upperLeg, limb * 1.2f}, {0, -upperLeg * 0.5f, 0});
        Transform* shin = s.Bone(left ? B::LeftLowerLeg : B::RightLowerLeg, thigh, {0, -upperLeg, 0},
                                 {limb, lowerLeg, limb}, {0, -lowerLeg * 0.5f, 0});
        // The foot reaches a quarter behind the ankle and forward to the toes.
        Transform* footT = s.Bone(left ? B::LeftFoot : B::RightFoot, shin, {0, -lowerLeg, 0},
                                  {limb, ankle, foot * 0.85f}, {0, -ankle * 0.5f, foot * 0.175f});
        // The joint lies on the ground, so the box is centred a quarter ankle height up to rest on
        // it.
        s.Bone(left ? B::LeftToes : B::RightToes, footT, {0, -ankle, foot * 0.6f},
               {limb, ankle * 0.5f, foot * 0.3f}, {0, ankle * 0.25f, foot * 0.05f});
    }
    Transform* spineT = s.Bone(B::Spine, hips, {0, spine, 0},
                               {torsoWidth * 0.85f, chest, b.torsoDepth * 0.9f}, {0, chest * 0.5f, 0});
    Transform* chestT = s.Bone(B::Chest, spineT, {0, chest, 0},
                               {torsoWidth * 0.92f, upperChest, b.torsoDepth}, {0, upperChest * 0.5f, 0});
    Transform* upperChestT = s.Bone(B::UpperChest, chestT, {0, upperChest, 0},
                                    {torsoWidth, neck, b.torsoDepth}, {0, neck * 0.5f, 0});
    Transform* neckT =
        s.Bone(B::Neck, upperChestT, {0, neck, 0}, {limb * 0.8f, headUp, limb * 0.8f}, {0, headUp * 0.5f, 0});
    s.Bone(B::Head, neckT, {0, headUp, 0}, {b.headSize * 0.85f, headHeight, b.headSize},
           {0, headHeight * 0.5f, b.headSize * 0.05f});
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        Transform* shoulder =
            s.Bone(left ? B::LeftShoulder : B::RightShoulder, upperChestT, {side * shoulderX, shoulderUp, 0},
                   {armX - shoulderX, limb * 0.9f, limb * 0.9f}, {side * (armX - shoulderX) * 0.5f, 0, 0});
        // Offset from the shoulder joint, not the chest: 0.063 + 0.117 m brings the arm to armX,
        // 0.18 m with the defaults.
        Transform* arm =
            s.Bone(left ? B::LeftUpperArm : B::RightUpperArm, shoulder, {side * (armX - shoulderX), 0, 0},
                   {limb, upperArm, limb}, {0, -upperArm * 0.5f, 0});
        Transform* forearm = s.Bone(left ? B::LeftLowerArm : B::RightLowerArm, arm, {0, -upperArm, 0},
                                    {limb * 0.9f, lowerArm, limb * 0.9f}, {0, -lowerArm * 0.5f, 0});
        s.Bone(left ? B::LeftHand : B::RightHand, forearm, {0, -lowerArm, 0},
               {limb * 0.5f, hand, limb * 0.9f}, {0, -hand * 0.5f, 0});
    }
    return avatar;
}
