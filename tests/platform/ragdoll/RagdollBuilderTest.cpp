/*
 * Builds ragdolls on generated humanoid skeletons and checks their bodies, joints and behaviour in
 * a fall. The fixture supplies a physics system and a wide ground whose top is at y = 0.
 * HumanoidBuilder gives the avatar that RagdollBuilder works on; for an instantiated copy,
 * AvatarOf finds the bones again by name, since the original avatar points at the original's
 * transforms. PartBody then leads from an avatar and a part to the body under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/anim/HumanoidBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ragdoll/RagdollBuilder.h"
#include "support/EngineFixture.h"

namespace {
// The builder names each bone after its kind.
void MapBones(Transform* t, HumanAvatar& avatar) {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (t->gameObject()->name == HumanBoneName(BoneAt(i))) avatar.Set(BoneAt(i), t);
    for (int c = 0; c < t->childCount(); ++c) MapBones(t->GetChild(c), avatar);
}
HumanAvatar AvatarOf(GameObject* root) {
    HumanAvatar avatar;
    MapBones(root->transform(), avatar);
    return avatar;
}
}  // namespace

class RagdollBuilderTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Physics settings are shared by the whole process, so they are reset before the world is
        // made; otherwise one test's changes would reach the next.
        Physics::ResetSettings();
        physics = std::make_unique<PhysicsSystem>();
        auto* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    }
    void TearDown() override {
        // The system goes before the engine fixture takes down the rest, the reverse of the order
        // in SetUp.
        physics.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<PhysicsSystem> physics;
};

// A ragdoll built on a standing skeleton and a copy of it both fall in a heap on the ground:
// every part stays on the joint of the part above it, knees never bend the wrong way, and the
// copy's joints hold its own bodies.
TEST_F(RagdollBuilderTest, FallsInAHeapWithEveryJointHeld) {
    GameObject* man = GameObject::Create("Man");
    man->transform()->SetPosition({0, 0.3f, 0});
    HumanAvatar avatar = HumanoidBuilder::Build(man);
    ASSERT_TRUE(RagdollBuilder::Build(avatar, {}));
    GameObject* copy = Instantiate(man);
    copy->transform()->SetPosition({3, 0.3f, 0});
    HumanAvatar copyAvatar = AvatarOf(copy);

    float totalMass = 0;
    for (HumanBodyBones part : RagdollBuilder::Parts()) {
        Rigidbody* rb = RagdollBuilder::PartBody(copyAvatar, part);
        ASSERT_NE(rb, nullptr) << HumanBoneName(part);
        totalMass += rb->mass;
        // A part without a joint, such as the root of the ragdoll, has no connection to compare.
        // For the others the copied joint must point at a body in the copy; one still tied to the
        // original would fail here.
        if (auto* joint = rb->GetComponent<Joint>()) {
            EXPECT_EQ(joint->connectedBody.Get(), RagdollBuilder::PartBody(copyAvatar, RagdollBuilder::ParentPart(part)))
                << HumanBoneName(part) << " hangs on its own copy's part";
        }
    }
    EXPECT_NEAR(totalMass, 70, 0.01f);

    // Where each part sits on the part above it, as built.
    std::map<HumanBodyBones, Vector3> offsets;
    for (HumanBodyBones part : RagdollBuilder::Parts())
        if (part != HumanBodyBones::Hips)
            offsets[part] = avatar.Get(RagdollBuilder::ParentPart(part))->InverseTransformPoint(avatar.Get(part)->position());
    // A shove so it does not just stand there.
    RagdollBuilder::PartBody(avatar, HumanBodyBones::Chest)->AddForce({0, 0, 300}, ForceMode::Impulse);
    RagdollBuilder::PartBody(copyAvatar, HumanBodyBones::Chest)->AddForce({0, 0, -300}, ForceMode::Impulse);
    Steps(200, 0.02f);

    for (const HumanAvatar* a : {&avatar, &copyAvatar}) {
        EXPECT_LT(a->Get(HumanBodyBones::Hips)->position().y, 0.5f) << "the body lies on the ground";
        EXPECT_GT(a->Get(HumanBodyBones::Head)->position().y, -0.05f) << "and not through it";
        for (auto& [part, offset] : offsets) {
            Transform* above = a->Get(RagdollBuilder::ParentPart(part));
            // Takes the stored offset back to world space through the parent's present pose; the
            // distance to the part is how far the joint has been pulled apart, with 6 cm allowed
            // after 4 s of simulation.
            EXPECT_LT(Vector3::Distance(above->TransformPoint(offset), a->Get(part)->position()), 0.06f)
                << HumanBoneName(part) << " stays on its joint";
        }
        for (HumanBodyBones knee : {HumanBodyBones::LeftLowerLeg, HumanBodyBones::RightLowerLeg}) {
            const float bend = RagdollBuilder::PartBody(*a, knee)->GetComponent<HingeJoint>()->angle();
            EXPECT_GE(bend, -8) << "a knee never bends forwards";
            EXPECT_LE(bend, 148);
        }
    }
}

TEST_F(RagdollBuilderTest, MissingBonesOrBodiesAlreadyThereBuildNothing) {
    GameObject* man = GameObject::Create("Man");
    HumanAvatar avatar = HumanoidBuilder::Build(man);
    // The bone is removed from a copy of the avatar, so the full one can show that the refused
    // build added no body to the hips, and can then be built itself.
    HumanAvatar noHand = avatar;
    noHand.Set(HumanBodyBones::LeftHand, nullptr);
    EXPECT_FALSE(RagdollBuilder::Build(noHand));
    EXPECT_TRUE(log.Contains("Ragdoll: the skeleton has no LeftHand bone; no ragdoll built"));
    EXPECT_EQ(RagdollBuilder::PartBody(avatar, HumanBodyBones::Hips), nullptr) << "nothing was added";

    ASSERT_TRUE(RagdollBuilder::Build(avatar));
    EXPECT_FALSE(RagdollBuilder::Build(avatar)) << "a second build would double every body";
    EXPECT_TRUE(log.Contains("has a body already"));
    RagdollBuilder::SetKinematic(avatar, true);
    for (HumanBodyBones part : RagdollBuilder::Parts()) EXPECT_TRUE(RagdollBuilder::PartBody(avatar, part)->isKinematic);
}
