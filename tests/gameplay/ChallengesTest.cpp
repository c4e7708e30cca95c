/*
 * Drives the ride challenges with hand-made readings, so no bike, physics or scene is needed for
 * the rules themselves. Each test initializes a challenge with a first reading, feeds it one
 * reading per frame, then checks its timer, distance, text or completion. The last test covers the
 * other end of that path: a manager building such a reading from a small hierarchy of objects.
 */
#include <gtest/gtest.h>

#include "gameplay/ChallengeManager.h"
#include "gameplay/Challenges.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "support/EngineFixture.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// Facing is fixed to forward, so the sign of the z velocity alone decides whether a reading is
// forwards or backwards travel.
RideReading At(Vector3 position, Vector3 velocity = {}, float pitch = 0) {
    return {position, velocity, Vector3::forward(), pitch};
}
}  // namespace

TEST(ChallengesTest, SpeedHoldRestartsAfterOneFrameBelowTheTarget) {
    SpeedDurationChallenge speed;
    speed.targetSpeed = 10;
    speed.requiredTime = 1;
    speed.Initialize(At({}));
    for (int i = 0; i < 50; ++i) speed.UpdateChallenge(At({}, {0, 0, 11}), kFrame);
    speed.UpdateChallenge(At({}, {0, 0, 9.99f}), kFrame);
    EXPECT_EQ(speed.timer, 0);
    // The hold starts again from zero: 59 frames make about 0.983 s, short of the 1 s needed. Two
    // more frames follow, not one, because sixty float additions of 1/60 need not reach exactly 1.
    for (int i = 0; i < 59; ++i) speed.UpdateChallenge(At({}, {0, 0, 11}), kFrame);
    EXPECT_FALSE(speed.isCompleted());
    speed.UpdateChallenge(At({}, {0, 0, 11}), kFrame);
    speed.UpdateChallenge(At({}, {0, 0, 11}), kFrame);
    EXPECT_TRUE(speed.isCompleted());
}

TEST(ChallengesTest, WheelieCountsOnlyStrictlyBetweenTwentyAndSeventyDegrees) {
    const struct {
        // Both limits are excluded. 330 is the same angle as -30 and fails as a plain number above
        // 70.
        float pitch;
        bool counts;
    } cases[] = {{20, false}, {70, false}, {20.5f, true}, {45, true}, {69.9f, true}, {330, false}, {0, false}};
    for (const auto& c : cases) {
        WheelieChallenge wheelie;
        wheelie.Initialize(At({}));
        wheelie.UpdateChallenge(At({}, {}, c.pitch), 0.5f);
        EXPECT_EQ(wheelie.timer > 0, c.counts) << c.pitch;
    }
}

TEST(ChallengesTest, BackwardsTravelCountsOnlyWhenMovingAgainstTheFacing) {
    LogCapture log;
    OppositeDirectionChallenge back;
    back.targetDistance = 1;
    back.challengeName = "Back";
    back.Initialize(At({}));
    back.UpdateChallenge(At({}), kFrame);  // standing still
    back.UpdateChallenge(At({0, 0, 0.1f}, {0, 0, 6}), kFrame);  // forwards
    EXPECT_EQ(back.traveledDistance, 0);
    // Twelve steps of 0.1 m, from z 0.1 down to -1.1, give 1.2 m against a target of 1.
    for (int i = 1; i <= 12; ++i) back.UpdateChallenge(At({0, 0, 0.1f - 0.1f * i}, {0, 0, -6}), kFrame);
    EXPECT_TRUE(back.isCompleted());
    EXPECT_TRUE(log.Contains("Challenge Completed: Back"));
}

TEST(ChallengesTest, DistanceTruncatesItsTextAndSkipsJumpsNoRideCanMake) {
    DistanceChallenge distance;
    distance.targetDistance = 10;
    distance.Initialize(At({}));
    distance.UpdateChallenge(At({0, 0, 0.99f}), kFrame);
    distance.UpdateChallenge(At({0, 0, 40}), kFrame);  // a reset puts the bike far away
    EXPECT_FLOAT_EQ(distance.traveledDistance, 0.99f);
    // The 39 m jump adds nothing but becomes the new starting point, so nine 1 m steps bring 0.99
    // to 9.99. The text cuts that to 9, while the progress stays near 0.999.
    for (int i = 1; i <= 9; ++i) distance.UpdateChallenge(At({0, 0, 40.0f + i}), kFrame);
    EXPECT_EQ(distance.GetProgressText(), "9/10 m");
    EXPECT_NEAR(distance.GetProgress(), 0.999f, 0.001f);
    EXPECT_FALSE(distance.isCompleted());
    distance.UpdateChallenge(At({0, 0, 50.1f}), kFrame);
    EXPECT_TRUE(distance.isCompleted());
}

class ChallengeManagerTest : public EngineFixture {};

TEST_F(ChallengeManagerTest, ReadsNoseUpPitchAndFacingFromTheTurningChildren) {
    auto* bike = GameObject::Create("Bike");
    auto* rotator = GameObject::Create("Rotator", bike->transform());
    auto* wheelie = GameObject::Create("WheelieTransform", rotator->transform());
    rotator->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // A negative turn about X lifts the nose, and Read() must report it as a positive 30. The 90
    // degree yaw on the parent turns the facing from +Z to +X.
    wheelie->transform()->SetLocalRotation(Quaternion::Euler(-30, 0, 0));
    auto* manager = GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
    manager->player = Ref<GameObject>(bike);
    manager->facing = Ref<Transform>(rotator->transform());
    manager->pitchPivot = Ref<Transform>(wheelie->transform());
    const RideReading r = manager->Read();
    EXPECT_NEAR(r.pitch, 30, 0.01f);
    EXPECT_NEAR(r.facing.x, 1, 0.001f);
}
