/*
 * Holds the scalar math helpers to worked numbers, mostly at the edges where implementations
 * differ: ties, NaN and infinity, empty ranges, and angles that cross 0 or 180 degrees. The
 * SmoothDamp tests also check the velocity, which the caller owns and passes by reference from one
 * call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

TEST(Mathf, RoundsHalvesToEven) {
    struct Case {
        float in;
        float out;
    };
    // Naming Case in the first row gives the list its element type; the other rows convert to it.
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. At 8388609 floats are whole
    // numbers, and rounding by adding 0.5 would give 8388610.
    for (const Case c : {Case{2.5f, 2},
                         {3.5f, 4},
                         {-2.5f, -2},
                         {-3.5f, -4},
                         {0.5f, 0},
                         {1.5f, 2},
                         {2.4f, 2},
                         {2.6f, 3},
                         {-2.6f, -3},
                         {-0.4f, 0},
                         {8388609.0f, 8388609.0f}}) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(Mathf, IntConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.99f), 1);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
    // A plain cast of NaN or an out-of-range float to int is undefined in C++, so the helpers
    // define the result: 0 for NaN, the nearest int limit for the rest.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-Mathf::Infinity), std::numeric_limits<int>::min());
}

TEST(Mathf, ScalarBasics) {
    // Zero counts as positive; Sign has no third result.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // An empty range returns 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    // Wraps upwards into the range, where fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    EXPECT_EQ(Mathf::Repeat(-1e-8f, 360.0f), 0.0f);  // would round to 360 otherwise
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
    // The value reflects at the length: 3 is 1 past 2 and comes back to 1, and 5 is 1 into the
    // next period of 4.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The sum rounds to the next float above 1, so the two values really differ.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, DeltaAngleIsShortestWithinHalfOpenRange) {
    struct Case {
        float a, b, delta;
    };
    // The range is (-180, 180], so a half turn reads +180 in either direction, and 181 becomes
    // -179.
    for (const Case c : {Case{10, 350, -20},
                         {350, 10, 20},
                         {0, 180, 180},
                         {0, -180, 180},
                         {180, 0, 180},
                         {0, 181, -179},
                         {0, 540, 180},
                         {0, 720, 0},
                         {-90, 90, 180},
                         {0, -1e-8f, 0}}) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " -> " << c.b;
    }
    // Steps of 0.25 are exact in float, so the sweep lands on 217 and -143, both exactly half a
    // turn from 37, where a range closed at the wrong end would fail.
    for (float b = -1000.0f; b <= 1000.0f; b += 0.25f) {
        const float d = Mathf::DeltaAngle(37.0f, b);
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Mathf, AnglesTakeTheShorterWayRound) {
    // The shorter way is +20 degrees, so halfway is 350 + 10 = 360. The result is not wrapped back
    // to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.25f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2.0f), 370.0f);  // t clamped: ends on 10 mod 360
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // A step that covers the remaining 20 degrees returns the target as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5.0f);
}

// The spring from 0 to 10, smoothTime 1, dt 0.1: omega = 2, x = 0.2,
// e = 1 / (1 + 0.2 + 0.48*0.04 + 0.235*0.008) = 1 / 1.22108 = 0.8189472.
TEST(Mathf, SmoothDampFollowsTheSpringStepByStep) {
    float current = 0.0f, velocity = 0.0f;
    struct Step {
        float out, velocity;
    };
    const Step steps[] = {
        // change = -10, temp = (0 + 2*-10)*0.1 = -2,
        // v = (0 - 2*-2)*e = 4e = 3.275789, out = 10 + (-10 - 2)*e = 10 - 12e = 0.172634
        {0.172634f, 3.275789f},
        // change = -9.827366, temp = (3.275789 - 19.654732)*0.1 = -1.637894,
        // v = (3.275789 + 3.275789)*e = 5.365396, out = 10 - 11.465260*e = 0.610558
        {0.610558f, 5.365396f},
        // change = -9.389442, temp = (5.365396 - 18.778885)*0.1 = -1.341349,
        // v = (5.365396 + 2.682698)*e = 6.590963, out = 10 - 10.730791*e = 1.212049
        {1.212049f, 6.590963f},
    };
    for (const Step& s : steps) {
        // Position and velocity feed into the next call, so an error in either also shows in later
        // rows.
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 1.0f, 0.1f);
        EXPECT_NEAR(current, s.out, 1e-4f);
        EXPECT_NEAR(velocity, s.velocity, 1e-4f);
    }
}

TEST(Mathf, SmoothDampCapsSpeedAndNeverOvershoots) {
    // maxSpeed 2: change limited to +-2*1, so the spring aims at 2:
    // temp = (0 + 2*-2)*0.1 = -0.4, v = 0.8e = 0.655158, out = 2 - 2.4e = 0.034527.
    float velocity = 0.0f;
    // This overload takes maxSpeed between smoothTime and the time step.
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 2.0f, 0.1f), 0.034527f, 1e-5f);
    EXPECT_NEAR(velocity, 0.655158f, 1e-5f);

    // From 9.9 at speed 50 the step lands at 10 + 4.88e = 13.996: clamped to the target, at rest.
    velocity = 50.0f;
    // The 4.88 is change -0.1 plus temp (50 + 2*-0.1)*0.1 = 4.98.
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, velocity, 1.0f, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Paused (dt 0) while resting on the target: the velocity must stay a number.
    velocity = 0.0f;
    // Deriving the velocity as distance over time would be 0/0 here.
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 1.0f, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}
