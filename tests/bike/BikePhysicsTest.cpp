/*
 * Checks the bike's physics one behaviour at a time: suspension, landing, drive, brakes, steering,
 * burnout, wheelie, gears and slip. A test usually settles a bike, sets the body's velocity
 * directly or holds keys, steps a known number of frames and compares the result with the bike's
 * own settings, so retuning a setting moves the expected value too. Where a single step is
 * measured, one frame is often run first so the wheels have found the ground, and the velocity is
 * set after it. The last two tests ride for several seconds and check the parts working together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BikeFixture.h"

using Torvane::TorvaneBikeController;

namespace {
// Tilt away from upright in degrees, whatever the heading.
float UpAngle(Transform* t) { return Vector3::Angle(t->up(), Vector3::up()); }
}  // namespace

// The listeners are added before the first step, so the landing at the end of the fall is counted.
// A second grounding or a take-off in the counts would mean the bike bounced off its springs.
TEST_F(BikeFixture, DropLevelsInTheAirAndGroundsOnce) {
    MakeBike({0, 3, 0});
    int grounded = 0, tookOff = 0;
    bike->bikeEvents.OnGrounded.AddListener([&] { ++grounded; });
    bike->bikeEvents.OnTakeOff.AddListener([&] { ++tookOff; });
    Transform* rotator = bike->bikeReferences.Rotator.Get();
    Transform* rear = bike->bikeReferences.RearWheel.Get();
    rotator->SetRotation(Quaternion::Euler(20, 0, 0));
    rear->SetLocalPosition({0, 0.2f, 0});

    Frames(1);
    EXPECT_FALSE(bike->bikeIsGrounded);
    // Airborne the Rotator levels at the air rate and the wheels sink back at 20 per second.
    EXPECT_NEAR(UpAngle(rotator), 20 * (1 - 5 * kStep), 0.05f);
    // One step closes 20 × 0.02 = 0.4 of the wheel's offset, so 0.2 becomes 0.12. In the check
    // above, 5 × 0.02 = 0.1 of the tilt goes, so 20 degrees becomes 18.
    EXPECT_NEAR(rear->localPosition().y, 0.2f * (1 - 20 * kStep), 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * kStep, 1e-3f) << "only the bike's own gravity acts";

    // Three seconds; the fall from 3 m takes under one, and the rest is for settling.
    Frames(150);
    EXPECT_TRUE(bike->bikeIsGrounded);
    EXPECT_EQ(grounded, 1);
    EXPECT_EQ(tookOff, 0);
    EXPECT_LT(UpAngle(rotator), 1.0f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0, 0.05f) << "the suspension holds the bike still";
}

TEST_F(BikeFixture, HardLandingSnapsOnceAndKillsMostOfTheDownwardSpeed) {
    // Mounts well below their rest height: both springs past the bottom-out point.
    MakeBike({0, -0.32f, 0});
    // This step only finds the ground. The landing speed is set after it, so the next step starts
    // from exactly 4 m/s downwards.
    Frames(1);
    ASSERT_TRUE(bike->frontWheelIsGrounded && bike->rearWheelIsGrounded);
    rb->SetVelocity({0, -4, 0});
    Transform* rotator = bike->bikeReferences.Rotator.Get();
    rotator->SetRotation(Quaternion::Euler(10, 0, 0));
    const float y0 = rb->position().y;
    Frames(1);
    // The snap needs compression past the limit, so these two asserts confirm that the setup
    // really reached that case before the results are judged.
    ASSERT_GT(bike->compressionForSnap, bike->bikeSuspension.MaxCompression);
    ASSERT_GT(bike->compression_Total, bike->bikeSuspension.MaxCompression);
    EXPECT_TRUE(bike->bikeSnappedToGround);
    // 80 % of the downward speed gone before this step's pushes, and one lift by snapDistance.
    EXPECT_GT(rb->velocity().y, -4 * 0.2f - 0.01f);
    // The rise is the lift plus one step of travel at the new velocity. A second lift in the same
    // step would miss by another snapDistance.
    EXPECT_NEAR(rb->position().y - y0, bike->snapDistance + rb->velocity().y * kStep, 0.03f);
    // Rate 50 × 0.02 s: the Rotator lands on this frame's target at once.
    EXPECT_LT(Vector3::Angle(rotator->forward(), bike->projectedBikeForward), 0.05f);
    Frames(100);
    // The flag stays set while the springs are deeply compressed, which keeps the lift from
    // repeating on each step of the same landing.
    EXPECT_FALSE(bike->bikeSnappedToGround) << "released once the compression falls";
}

TEST_F(BikeFixture, FrontWheelAlonePushesStraightUp) {
    MakeBike({0, 0.05f, 0});
    // A step under the front wheel only: the rear ray finds nothing.
    Physics::ResetSettings();
    GameObject* ground = GameObject::Find("Ground");
    // Far below the reach of the wheel rays, which leaves the step as the only thing to stand on.
    ground->transform()->SetPosition({0, -50, 0});
    GameObject* step = GameObject::Create("Step");
    step->transform()->SetPosition({0, -0.5f, 0.7f});
    // Centred at z = 0.7 and 0.6 deep, the step covers z from 0.4 to 1.0, with its top at y = 0
    // like the usual ground.
    step->AddComponent<BoxCollider>()->size = {2, 1, 0.6f};
    Frames(1);
    ASSERT_TRUE(bike->frontWheelIsGrounded);
    ASSERT_FALSE(bike->rearWheelIsGrounded);
    // Clears what the first step added, so the velocity read below comes from a single step of
    // push and gravity. Gravity has no z part, so any z speed would come from the push.
    rb->SetVelocity({});
    Frames(1);
    const Vector3 v = rb->velocity();
    EXPECT_NEAR(v.x, 0, 1e-4f);
    EXPECT_NEAR(v.z, 0, 1e-3f) << "the push is world up, not along the tilted fork";
}

// The throttle against the direction of travel counts as a brake until the bike has stopped, and
// only then as drive. The direction field follows the key, not the motion, so it is already 1
// while the bike still rolls back.
TEST_F(BikeFixture, ThrottleWhileRollingBackwardsBrakesThenDrives) {
    SettledBike();
    rb->SetVelocity({0, 0, -3});
    Hold(KeyCode::W);
    Frames(1);
    EXPECT_TRUE(bike->isApplyingBrake);
    EXPECT_EQ(bike->direction, 1);
    EXPECT_NEAR(rb->velocity().z, -3 + bike->bikeSettings.deceleration * kStep, 0.02f);
    // With a deceleration of 10, for example, each step removes 0.2 m/s: 15 steps to stop from 3
    // m/s, and 5 more for the drive to show.
    Frames(static_cast<int>(3 / (bike->bikeSettings.deceleration * kStep)) + 5);  // stopped, then a few steps of drive
    EXPECT_GT(rb->velocity().z, 0);
    EXPECT_FALSE(bike->isApplyingBrake);
}

TEST_F(BikeFixture, ReverseWhileRollingForwardsBrakes) {
    SettledBike();
    rb->SetVelocity({0, 0, 3});
    Hold(KeyCode::S);
    Frames(1);
    EXPECT_TRUE(bike->isApplyingBrake);
    EXPECT_EQ(bike->direction, -1);
    EXPECT_NEAR(rb->velocity().z, 3 - bike->bikeSettings.deceleration * kStep, 0.02f);
    // Two seconds with the key still down: the brake ends at standstill and the same key then
    // drives backwards up to its cap.
    Frames(100);
    EXPECT_NEAR(rb->velocity().z, -bike->bikeSettings.reverseMaxSpeed, 0.05f) << "reverse is capped";
}

TEST_F(BikeFixture, DriveNeverPassesTopSpeed) {
    SettledBike();
    const float top = bike->bikeSettings.maxSpeed;
    // Starting just 0.05 m/s under the limit makes a normal step of drive overshoot unless it is
    // cut to what is left. The later check shows the speed is held there and does not sag.
    rb->SetVelocity({0, 0, top - 0.05f});
    Hold(KeyCode::W);
    Frames(1);
    EXPECT_LE(rb->velocity().z, top + 1e-3f);
    Frames(30);
    EXPECT_NEAR(rb->velocity().z, top, 0.02f);
}

TEST_F(BikeFixture, HandBrakeStopsWithoutReversing) {
    SettledBike();
    // Slow enough for one step of braking to use up the speed. Braking has to end at zero;
    // subtracting a full step regardless would send the bike backwards.
    rb->SetVelocity({0, 0, 0.1f});
    Hold(KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(bike->isApplyingHandBrake);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-3f);
    Frames(20);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-3f);
}

TEST_F(BikeFixture, SideSlopePushHasNoSidewaysPart) {
    MakeBike({0, 0.05f, 0});
    // The ground's normal now leans along x. A push along that normal would leave a sideways speed
    // after one step, which is what the last check rules out.
    GameObject::Find("Ground")->transform()->SetRotation(Quaternion::Euler(0, 0, 15));
    Frames(1);
    ASSERT_TRUE(bike->frontWheelIsGrounded && bike->rearWheelIsGrounded);
    rb->SetVelocity({});
    // Tyre grip also acts sideways and could hide such a push by cancelling it.
    bike->bikeSettings.frictionCoefficient = 0;  // isolate the suspension
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
}

TEST_F(BikeFixture, SteeringLeftWinsAndNeedsARider) {
    SettledBike();
    Hold(KeyCode::A);
    Hold(KeyCode::D);
    Frames(1);
    // With both keys down the result is -1, not 0: left takes precedence and the two don't cancel
    // out. Taking the rider away then gives 0 though both keys are still held.
    EXPECT_EQ(bike->CurrentSteerInput(), -1);
    bike->canControl = false;
    Frames(1);
    EXPECT_EQ(bike->CurrentSteerInput(), 0);
}

TEST_F(BikeFixture, WithoutARiderOnlyHandBrakeWheelieAndBurnoutReadInput) {
    // Built and settled by hand, because SettledBike would turn canControl on.
    MakeBike();
    Frames(100);
    ASSERT_FALSE(bike->canControl);
    Hold(KeyCode::W);
    Frames(20);
    EXPECT_NEAR(ForwardSpeed(), 0, 0.01f) << "no throttle without a rider";
    Hold(KeyCode::W, false);

    rb->SetVelocity({0, 0, 2});
    Hold(KeyCode::Space);
    Frames(2);
    EXPECT_TRUE(bike->isApplyingHandBrake);
    EXPECT_LT(rb->velocity().z, 2 - 0.1f);
    Hold(KeyCode::Space, false);
    // The pauses here and after the wheelie let the bike calm down, so one action doesn't carry
    // over into the check of the next.
    Frames(60);

    Hold(KeyCode::LeftShift);
    Frames(2);
    EXPECT_TRUE(bike->isDoingWheelie);
    Hold(KeyCode::LeftShift, false);
    Frames(60);

    Hold(KeyCode::W);
    Hold(KeyCode::S);
    Frames(2);
    EXPECT_TRUE(bike->isDoingBurnout());
}

TEST_F(BikeFixture, BurnoutSpinRampsToItsRate) {
    SettledBike();
    Hold(KeyCode::W);
    Hold(KeyCode::S);
    Hold(KeyCode::A);
    Frames(1);
    ASSERT_TRUE(bike->isBournoutRotating);
    Transform* rotator = bike->bikeReferences.Rotator.Get();
    // After 1 / burnoutSmoothness seconds the spin is at full rate.
    Frames(static_cast<int>(1 / (bike->bikeSettings.burnoutSmoothness * kStep)));
    // A smoothness of 2 would need 0.5 s, or 25 steps. The blend has to stop at 1, since the step
    // taken before the loop may carry it past the end.
    EXPECT_NEAR(bike->burnoutLerp, 1, 1e-4f);
    const float before = rotator->eulerAngles().y;
    Frames(50);
    // 50 steps make one second, so the angle turned equals the rate in degrees per second.
    // DeltaAngle gives the shorter way round, so this works only for rates below 180.
    const float turned = Mathf::DeltaAngle(before, rotator->eulerAngles().y);
    EXPECT_NEAR(turned, -bike->bikeSettings.burnoutRotationSpeed * 1.0f, 0.5f) << "left spins anticlockwise";
    EXPECT_EQ(bike->forwardSlip_rearWheel, 1);
    EXPECT_EQ(bike->forwardSlip_frontWheel, 1);
    EXPECT_GT(bike->TotalSlip_rearWheel, 0) << "the burnout's rear slip counts at standstill";
}

TEST_F(BikeFixture, WheelieReleasedInTheAirStaysUntilTheFrontLands) {
    SettledBike();
    Hold(KeyCode::LeftShift);
    Frames(2);
    ASSERT_TRUE(bike->isDoingWheelie);
    // Lifted while the key is still down, so the release below happens off the ground.
    rb->SetPosition(rb->position() + Vector3(0, 4, 0));
    Frames(1);
    ASSERT_FALSE(bike->bikeIsGrounded);
    Hold(KeyCode::LeftShift, false);
    // A tenth of a second is too short to fall 4 m, so the wheelie is checked while airborne. The
    // four seconds after it cover the landing, which is what ends the wheelie.
    Frames(5);
    EXPECT_TRUE(bike->isDoingWheelie);
    Frames(200);
    EXPECT_TRUE(bike->frontWheelIsGrounded);
    EXPECT_FALSE(bike->isDoingWheelie);
}

TEST_F(BikeFixture, GearChangeWhileCoastingOnlySetsTheVolume) {
    SettledBike();
    int changes = 0;
    bike->bikeEvents.OnGearChange.AddListener([&] { ++changes; });
    // 14 m/s falls in gear 2 and the 20 m/s used later in gear 3. The gear follows the speed in
    // both cases, but the event and the drive cut come only with the throttle held.
    rb->SetVelocity({0, 0, 14});
    Frames(1);
    EXPECT_EQ(bike->currentGear, 2);
    EXPECT_EQ(bike->CurrntGearProperty(), 2);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(bike->canAccelerate) << "no drive cut without throttle";
    EXPECT_NEAR(bike->bikeAudio.engineSound->volume, 0.5f, 0.011f);

    Hold(KeyCode::W);
    rb->SetVelocity({0, 0, 20});
    Frames(1);
    EXPECT_EQ(bike->currentGear, 3);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(bike->canAccelerate) << "a shift under throttle cuts the drive";
    // The cut is temporary: drive is back within 0.4 s.
    Frames(20);
    EXPECT_TRUE(bike->canAccelerate);
}

TEST_F(BikeFixture, SlipsAreZeroAtStandstill) {
    SettledBike();
    // About 0.42 m/s on the diagonal. Part of it is sideways, yet a speed this low must count as
    // standing still and report no slip.
    rb->SetVelocity({0.3f, 0, 0.3f});
    Frames(1);
    EXPECT_EQ(bike->TotalSlip_frontWheel, 0);
    EXPECT_EQ(bike->TotalSlip_rearWheel, 0);
}

TEST_F(BikeFixture, MissingPrefabsAreLogged) {
    // No frame is stepped here, so both messages have to be logged while the bike is being built.
    MakeBike();
    EXPECT_TRUE(log.Contains("No Skidmarks Prefab has been assigned"));
    EXPECT_TRUE(log.Contains("No Tire Smoke Prefab has been assigned"));
}

TEST_F(BikeFixture, RidesTurnsAndLeansIntoTheTurn) {
    SettledBike();
    Hold(KeyCode::W);
    Frames(150);
    EXPECT_GT(ForwardSpeed(), 10);
    EXPECT_TRUE(bike->bikeIsGrounded);
    EXPECT_GT(rb->position().z, 10);
    Transform* rotator = bike->bikeReferences.Rotator.Get();
    const float heading = rotator->eulerAngles().y;
    Hold(KeyCode::D);
    Frames(50);
    EXPECT_GT(Mathf::DeltaAngle(heading, rotator->eulerAngles().y), 10) << "steering right yaws right";
    // Yaw and lean have opposite signs: a right turn raises the heading and makes the lean angle
    // negative.
    EXPECT_LT(bike->currentLeanAngle(), -5) << "and leans into the turn";
    EXPECT_TRUE(bike->bikeIsGrounded);
    EXPECT_LT(std::abs(bike->localBikeVelocity().x), 2) << "grip holds the line";
}

TEST_F(BikeFixture, JumpsOffARampAndLandsUpright) {
    // A 15-degree ramp 20 m ahead, its top edge 1.3 m up.
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform()->SetPosition({0, -0.3f, 22});
    // The tilt sinks the near end of the top face about 0.6 m under the street, so the wheels roll
    // onto the slope without meeting an edge.
    ramp->transform()->SetRotation(Quaternion::Euler(-15, 0, 0));
    ramp->AddComponent<BoxCollider>()->size = {4, 1, 6};
    SettledBike();
    int takeOffs = 0, landings = 0;
    // Added after settling, so the grounding of a freshly built bike is not counted as a landing.
    bike->bikeEvents.OnTakeOff.AddListener([&] { ++takeOffs; });
    bike->bikeEvents.OnGrounded.AddListener([&] { ++landings; });
    rb->SetVelocity({0, 0, 15});
    Hold(KeyCode::W);
    Frames(250);
    EXPECT_GE(takeOffs, 1);
    // The bike may hop more than once; what matters is that each take-off is matched by one
    // landing.
    EXPECT_EQ(landings, takeOffs);
    EXPECT_TRUE(bike->bikeIsGrounded);
    EXPECT_GT(rb->position().z, 40) << "cleared the ramp and rode on";
    EXPECT_LT(UpAngle(bike->bikeReferences.Rotator.Get()), 3);
    EXPECT_NEAR(rb->position().x, 0, 0.5f);
}
