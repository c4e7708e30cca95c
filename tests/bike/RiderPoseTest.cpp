/*
 * Checks where the seated rider's hands, feet and hips go as the bike stands, rides, flies,
 * reverses and leans. The rig has its own targets, which the animation controller moves towards
 * reference points on the bike chosen by speed, ground contact and input. The tests therefore
 * drive the bike, wait for the blend and measure the gap between a rig target and the point it
 * should have reached. The loose or tight limits reflect whether a target is blended or placed
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BikeFixture.h"
#include "bike/BikerAnimationController.h"
#include "bike/BikerAnimationTargets.h"
#include "bike/BikerRig.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidBuilder.h"
#include "platform/anim/ProceduralClips.h"

using namespace Torvane;

class RiderPoseTest : public BikeFixture {
  protected:
    void SetUp() override {
        BikeFixture::SetUp();
        SettledBike();
        GameObject* rider = GameObject::Create("Rider");
        auto* animator = rider->AddComponent<Animator>();
        animator->SetAvatar(HumanoidBuilder::Build(rider));
        animator->SetController(ProceduralClips::HumanoidController());
        // The bike must exist and be settled by now, since the rider is fitted to it and the pose
        // points are read from its references.
        pose = BikerRig::Seat(rider, animator, bike);
        ASSERT_NE(pose, nullptr);
        poses = bike->bikeReferences.BikerAnimationTargets.Get();
    }
    static float Gap(const Ref<Transform>& a, const Ref<Transform>& b) {
        return Vector3::Distance(a->position(), b->position());
    }
    BikerAnimationController* pose = nullptr;
    BikerAnimationTargets* poses = nullptr;
};

TEST_F(RiderPoseTest, FeetDownStandingOnThePegsRidingAndInTheAir) {
    // 1.2 s for the blend to finish, so the gaps are measured at its end.
    Frames(60);
    EXPECT_LT(Gap(pose->rightLegTarget_rig, poses->rightlegIdleTarget), 0.02f) << "feet down at a standstill";
    EXPECT_LT(Gap(pose->hipTarget_rig, poses->hipIdleTarget), 0.02f);
    EXPECT_LT(Gap(pose->leftHandTarget_rig, poses->leftHandTarget), 1e-4f) << "hands on the grips";

    Hold(KeyCode::W);
    Frames(60);
    ASSERT_GE(pose->currentSpeed, 1);
    EXPECT_LT(Gap(pose->leftLegTarget_rig, poses->leftlegInMotionTarget), 0.05f) << "on the pegs from speed 1";
    Hold(KeyCode::W, false);

    // Lifted off the street: hips stand up, feet stay on the pegs whatever the speed.
    PlaceAtRest(*bike->gameObject(), {0, 30, 0}, Quaternion::identity());
    // In 0.6 s the bike falls only about 2 m of the 30, so it is still airborne when the pose is
    // checked.
    Frames(30);
    ASSERT_FALSE(bike->bikeIsGrounded);
    EXPECT_LT(Gap(pose->hipTarget_rig, poses->hipInAirTarget), 0.05f);
    EXPECT_LT(Gap(pose->rightLegTarget_rig, poses->rightlegInMotionTarget), 0.05f);
}

TEST_F(RiderPoseTest, ReversingWalksTheBikeBackOnAlternateFeet) {
    Hold(KeyCode::S);
    Frames(40);
    // Speed is signed here, and the walking pose belongs to negative values.
    ASSERT_LT(pose->currentSpeed, -0.5f);
    float lifted[2] = {0, 0};  // highest lift seen of each foot while the other is down
    // Looks at 1.6 s frame by frame, long enough for both feet to reach full height. Checking only
    // the end could miss a moment with both feet up.
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        const float left = poses->leftlegReverseTarget->localPosition().y - pose->leftlegReverseTargetInitialPos.y;
        const float right = poses->rightlegReverseTarget->localPosition().y - pose->rightlegReverseTargetInitialPos.y;
        EXPECT_FALSE(left > 0.01f && right > 0.01f) << "one foot down at a time";
        lifted[0] = std::max(lifted[0], left);
        lifted[1] = std::max(lifted[1], right);
        // The foot swings to either side of its starting point, so the limit is on the distance
        // and not on the sign.
        EXPECT_LE(std::fabs(poses->leftlegReverseTarget->localPosition().z - pose->leftlegReverseTargetInitialPos.z),
                  pose->reverseStepDistance + 1e-4f);
    }
    EXPECT_NEAR(lifted[0], pose->reverseStepHeight, 0.02f);
    EXPECT_NEAR(lifted[1], pose->reverseStepHeight, 0.02f);
    // A wide limit, because the foot is chasing a point that keeps moving.
    EXPECT_LT(Gap(pose->rightLegTarget_rig, poses->rightlegReverseTarget), 0.3f) << "the feet follow the walk";
    EXPECT_LT(Gap(pose->rightHandTarget_rig, poses->rightHandReverseTarget), 1e-4f) << "reverse grips";
}

// The hip roll follows the lean only while steering; a bike with no lean poses no NaN.
TEST_F(RiderPoseTest, LeaningAndABikeWithoutLean) {
    // 20 of 40 degrees is half. A maximum of 0 would divide by zero, and a NaN angle would spread
    // into the bones, so both give 0.
    EXPECT_FLOAT_EQ(BikerAnimationController::LeanRatio(20, 40), 0.5f);
    EXPECT_FLOAT_EQ(BikerAnimationController::LeanRatio(20, 0), 0);
    EXPECT_FLOAT_EQ(BikerAnimationController::LeanRatio(std::nanf(""), 40), 0);

    Hold(KeyCode::W);
    Hold(KeyCode::D);
    Frames(50);
    EXPECT_GT(pose->leanLerp, 0.95f);
    EXPECT_NE(pose->leanRotOffsetForHip.z, 0);
    Hold(KeyCode::D, false);
    Frames(40);
    EXPECT_LT(pose->leanLerp, 0.05f) << "fades once the steer is let go";

    // The same zero maximum on a live bike: steering must leave the hip at a finite position and
    // the spine without any offset.
    bike->bikeSettings.maxLeanAngle = 0;
    Hold(KeyCode::D);
    Frames(10);
    const Vector3 hip = pose->hipTarget_rig->position();
    EXPECT_TRUE(std::isfinite(hip.x) && std::isfinite(hip.y) && std::isfinite(hip.z));
    EXPECT_EQ(pose->leanRotOffsetForSpine, Vector3::zero());
}
