// How the city's bike feels flat out: cornering grip, braking and the lean blending in.
#include <gtest/gtest.h>

#include <cmath>

#include "BikeFixture.h"
#include "platform/math/Mathf.h"

namespace {
class BikeHandlingTest : public BikeFixture {
protected:
    // Full throttle until the bike stops gaining speed.
    void FlatOut() {
        Hold(KeyCode::W);
        float last = -1;
        // Compares speeds one second apart (50 steps) and stops once a second gains 0.05 m/s or
        // less, or after 40 seconds. Starting last at -1 lets a bike at rest enter the loop.
        for (int i = 0; i < 40 && ForwardSpeed() > last + 0.05f; ++i) {
            last = ForwardSpeed();
            Frames(50);
        }
    }
    float Heading() const {
        // Yaw from +z, positive towards +x. It jumps at ±180 degrees, so callers compare two
        // headings through DeltaAngle.
        const Vector3 f = bike->bikeReferences.Rotator->forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
};
}  // namespace

TEST_F(BikeHandlingTest, CornersNearOneAndAHalfGAtTopSpeed) {
    SettledBike();
    FlatOut();
    const float v = ForwardSpeed();
    ASSERT_GT(v, 25) << "near its top speed";
    Hold(KeyCode::D);
    Frames(25);  // into the turn
    const float before = Heading();
    Frames(50);
    const float yawRate = Mathf::DeltaAngle(before, Heading()) * Mathf::Deg2Rad;  // over one second
    // Sideways acceleration in a turn is yaw rate times speed: 0.5 rad/s at 30 m/s is 15 m/s²,
    // about 1.5 g.
    const float g = std::fabs(yawRate * v) / 9.81f;
    EXPECT_GT(g, 1.2f);
    EXPECT_LT(g, 1.8f);
}

TEST_F(BikeHandlingTest, BrakesLikeARoadBikeAndLeansInGradually) {
    SettledBike();
    FlatOut();
    Hold(KeyCode::W, false);
    Hold(KeyCode::S);
    const float v0 = ForwardSpeed();
    Frames(25);
    // Half a second of braking, so losing 5.5 m/s reads as 11 m/s².
    const float decel = (v0 - ForwardSpeed()) / (25 * kStep);
    EXPECT_GT(decel, 9.5f);
    EXPECT_LT(decel, 12.5f);

    Hold(KeyCode::S, false);
    Hold(KeyCode::W);
    Frames(100);
    Hold(KeyCode::A);
    Transform* lean = bike->bikeReferences.LeanTransform.Get();
    // Euler angles may read 350 for a 10-degree lean the other way; DeltaAngle folds that to -10
    // before the sign is dropped.
    auto roll = [&] { return std::fabs(Mathf::DeltaAngle(0, lean->localEulerAngles().z)); };
    Frames(5);  // 0.1 s
    const float early = roll();
    Frames(20);  // 0.5 s in
    const float settled = roll();
    EXPECT_GT(settled, 5) << "leans into the turn";
    EXPECT_LT(early, settled * 0.5f) << "not snapped in at once";
}
