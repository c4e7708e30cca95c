/*
 * Tests the procedural humanoid: the skeleton that HumanoidBuilder makes and the controller from
 * ProceduralClips that moves it. MakeCharacter joins the two through the avatar, which maps bone
 * kinds to transforms. The motion tests set parameters or start a state, step the engine, and
 * judge the result mainly by world positions, with z for stride and y for height. Ranges gathered
 * over many frames let them state what a movement must achieve without fixing its exact curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "AnimTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidBuilder.h"
#include "platform/anim/ProceduralClips.h"
#include "platform/core/GameObject.h"

namespace {
using B = HumanBodyBones;

class HumanoidTest : public AnimFixture {
  protected:
    Animator* MakeCharacter(HumanoidBuild build = {}) {
        root = GameObject::Create("Character");
        // The bones must exist before the avatar can map them, and the avatar is set before the
        // controller whose clips pose those bones.
        HumanAvatar avatar = HumanoidBuilder::Build(root, build);
        Animator* a = root->AddComponent<Animator>();
        a->SetAvatar(avatar);
        a->SetController(ProceduralClips::HumanoidController());
        return a;
    }
    Vector3 Pos(Animator* a, B bone) { return a->GetBoneTransform(bone)->position(); }

    GameObject* root = nullptr;
};

struct Range {
    // The limits start crossed, so the first Add sets both; span means nothing before that.
    float lo = 1e9f, hi = -1e9f;
    void Add(float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    float span() const { return hi - lo; }
};
}  // namespace

TEST_F(HumanoidTest, BuilderMapsEveryBoneInAStandingSkeleton) {
    root = GameObject::Create("Body");
    std::map<B, BoneSegment> visuals;
    const HumanAvatar avatar =
        HumanoidBuilder::Build(root, {}, [&](B bone, GameObject* go, const BoneSegment& seg) {
            EXPECT_EQ(go->name, HumanBoneName(bone));
            // emplace reports false for a bone already stored, so this catches a bone that is
            // visited twice.
            EXPECT_TRUE(visuals.emplace(bone, seg).second) << "twice: " << HumanBoneName(bone);
        });
    EXPECT_TRUE(avatar.IsValid());
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const B bone = BoneAt(i);
        ASSERT_TRUE(avatar.Has(bone)) << HumanBoneName(bone);
        EXPECT_EQ(avatar.Get(bone)->gameObject()->name, HumanBoneName(bone));
        ASSERT_TRUE(visuals.count(bone)) << HumanBoneName(bone);
        const Vector3 s = visuals[bone].size;
        EXPECT_TRUE(s.x > 0 && s.y > 0 && s.z > 0) << HumanBoneName(bone);
    }
    // LastBone is no real bone; in the second column it stands for the root object, the parent of
    // the hips.
    const std::pair<B, B> parents[] = {
        {B::Hips, B::LastBone},
        {B::LeftUpperLeg, B::Hips},
        {B::LeftLowerLeg, B::LeftUpperLeg},
        {B::LeftFoot, B::LeftLowerLeg},
        {B::LeftToes, B::LeftFoot},
        {B::Spine, B::Hips},
        {B::Chest, B::Spine},
        {B::UpperChest, B::Chest},
        {B::Neck, B::UpperChest},
        {B::Head, B::Neck},
        {B::RightShoulder, B::UpperChest},
        {B::RightUpperArm, B::RightShoulder},
        {B::RightLowerArm, B::RightUpperArm},
        {B::RightHand, B::RightLowerArm},
    };
    for (auto [child, parent] : parents) {
        Transform* expected = parent == B::LastBone ? root->transform() : avatar.Get(parent);
        EXPECT_EQ(avatar.Get(child)->parent(), expected) << HumanBoneName(child);
    }
    // Feet on the ground, head topping out at the height, left on -x, arms beside the body.
    const float top =
        avatar.Get(B::Head)->position().y + visuals[B::Head].center.y + visuals[B::Head].size.y / 2;
    // Segment size is a full extent, so half of it above the centre gives the crown; 1.8 is the
    // height of a default build.
    EXPECT_NEAR(top, 1.8f, 0.01f);
    const float sole = avatar.Get(B::LeftFoot)->position().y + visuals[B::LeftFoot].center.y -
                       visuals[B::LeftFoot].size.y / 2;
    EXPECT_NEAR(sole, 0.0f, 0.01f);
    EXPECT_LT(avatar.Get(B::LeftHand)->position().x, -0.1f);
    EXPECT_GT(avatar.Get(B::RightUpperLeg)->position().x, 0.05f);
    EXPECT_LT(avatar.Get(B::LeftHand)->position().y, avatar.Get(B::Hips)->position().y);

    EXPECT_TRUE(HumanoidBuilder::Build(nullptr).IsEmpty());
    HumanoidBuild broken;
    broken.height = 0;
    EXPECT_TRUE(HumanoidBuilder::Build(root, broken).IsEmpty());
    EXPECT_TRUE(log.Contains("unusable proportions"));
}

TEST_F(HumanoidTest, WalkingSwingsLegsAndArmsInOppositionAndStandingIsStill) {
    Animator* a = MakeCharacter();
    Step();
    const Vector3 rest = Pos(a, B::LeftFoot);
    Range idleFoot;
    for (int i = 0; i < 120; ++i) {
        Step();
        idleFoot.Add(Pos(a, B::LeftFoot).z);
    }
    EXPECT_LT(idleFoot.span(), 0.01f);
    EXPECT_NEAR(Pos(a, B::LeftFoot).y, rest.y, 0.01f);

    a->SetFloat("Speed", 1.5f);
    Range leftFoot, hips;
    float legOpposition = 0, armOpposition = 0;
    bool kneeBentBackward = true;
    for (int i = 0; i < 132; ++i) {  // two walk cycles
        Step();
        const float hipZ = Pos(a, B::Hips).z;
        // Measured from the hips, so moving the whole body forward would not count as a stride.
        const float lf = Pos(a, B::LeftFoot).z - hipZ, rf = Pos(a, B::RightFoot).z - hipZ;
        const float lh = Pos(a, B::LeftHand).z - hipZ;
        leftFoot.Add(lf);
        hips.Add(Pos(a, B::Hips).y);
        // Feet on opposite sides of the hips give a negative product, such as 0.3 * -0.3 = -0.09,
        // so a negative sum means they swing against each other on balance. The left hand is
        // tested against the left foot in the same way.
        legOpposition += lf * rf;
        armOpposition += lf * lh;
        // The knee never bends forward: the shin turns back from the thigh's line.
        const Quaternion knee = a->GetBoneTransform(B::LeftLowerLeg)->localRotation();
        // Down is the shin's direction before the knee turns; z at or below 0 afterwards means the
        // shin points back. One bad frame makes the flag false for good.
        kneeBentBackward = kneeBentBackward && (knee * Vector3::down()).z <= 1e-4f;
    }
    EXPECT_GT(leftFoot.span(), 0.4f);
    EXPECT_GT(hips.span(), 0.01f);
    EXPECT_LT(legOpposition, 0.0f);
    EXPECT_LT(armOpposition, 0.0f);
    EXPECT_TRUE(kneeBentBackward);

    // Running strides further than walking.
    a->SetFloat("Speed", 4.0f);
    // The change of pace gets time to settle, so that its frames do not enter the running range.
    Steps(30);
    Range runFoot;
    for (int i = 0; i < 84; ++i) {
        Step();
        runFoot.Add(Pos(a, B::LeftFoot).z - Pos(a, B::Hips).z);
    }
    EXPECT_GT(runFoot.span(), leftFoot.span());
}

TEST_F(HumanoidTest, WeaponDrawRaisesTheArmAndReturnsToLocomotion) {
    Animator* a = MakeCharacter();
    Step();
    const float restHand = Pos(a, B::RightHand).y;
    const float restLeft = Pos(a, B::LeftHand).y;
    a->CrossFadeInFixedTime("GetWeapon", 0.25f);
    Range hand;
    for (int i = 0; i < 40; ++i) {
        Step();
        // The arm comes down again as the draw ends, so the highest point is kept and not the
        // last.
        hand.Add(Pos(a, B::RightHand).y);
    }
    EXPECT_GT(hand.hi - restHand, 0.3f);
    EXPECT_NEAR(Pos(a, B::LeftHand).y, restLeft, 0.05f);
    Simulate(1.0f);
    // No call asked for this state: the draw goes back by itself once played.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Locomotion"));
    EXPECT_NEAR(Pos(a, B::RightHand).y, restHand, 0.05f);
}

TEST_F(HumanoidTest, AirborneAndSeatedStatesFollowTheirParameters) {
    Animator* a = MakeCharacter();
    Step();
    const float standingKnee = Pos(a, B::LeftLowerLeg).y;
    a->SetBool("Grounded", false);
    Simulate(0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_GT(Pos(a, B::LeftLowerLeg).y, standingKnee + 0.1f);  // knees tucked up
    a->SetBool("Grounded", true);
    Simulate(0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Locomotion"));

    a->SetBool("Riding", true);
    a->SetBool("Grounded", false);  // a seated rider is not falling
    Simulate(0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("SitOnBike"));
    // Thighs forward, hands out in front.
    EXPECT_GT(Pos(a, B::LeftLowerLeg).z - Pos(a, B::Hips).z, 0.3f);
    EXPECT_GT(Pos(a, B::RightHand).z - Pos(a, B::Hips).z, 0.2f);
}

TEST_F(HumanoidTest, CopiesMapTheirOwnBonesAndNewControllersKeepTheRestPose) {
    Animator* a = MakeCharacter();
    // Taken before the first step, so this is the thigh as built, before a stride has turned it.
    const Quaternion restThigh = a->GetBoneTransform(B::LeftUpperLeg)->localRotation();
    a->SetFloat("Speed", 4.0f);
    Simulate(0.3f);
    // Without this check, a thigh that never moved would let the rest pose comparisons below pass
    // for nothing.
    ASSERT_FALSE(
        Quaternion::Approximately(a->GetBoneTransform(B::LeftUpperLeg)->localRotation(), restThigh, 1));

    // A copy made mid-stride maps its own bones, and bones of the kind both have pair up
    // (how a ragdoll copy takes the rider's pose).
    GameObject* copy = Instantiate(root);
    auto* ca = copy->GetComponent<Animator>();
    ASSERT_NE(ca, nullptr);
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Transform* bone = ca->GetBoneTransform(BoneAt(i));
        ASSERT_NE(bone, nullptr) << HumanBoneName(BoneAt(i));
        // Fails if the copied map still points at the original's bones.
        EXPECT_TRUE(bone->IsChildOf(copy->transform())) << HumanBoneName(BoneAt(i));
    }

    // Swapping plans starts from the true rest pose, not the stride, on the original and the copy.
    auto still = std::make_shared<AnimatorController>("Still");
    // Rest has no motion, so the thigh shows whatever the animator holds as its rest pose.
    still->layer(0).AddState("Rest");
    a->SetController(still);
    ca->SetController(still);
    Step();
    EXPECT_TRUE(
        Quaternion::Approximately(a->GetBoneTransform(B::LeftUpperLeg)->localRotation(), restThigh, 1e-3f));
    // The copy's bones were in mid-stride from the start, so its rest pose has to come over from
    // the original and not be read from its own transforms.
    EXPECT_TRUE(
        Quaternion::Approximately(ca->GetBoneTransform(B::LeftUpperLeg)->localRotation(), restThigh, 1e-3f));
}
