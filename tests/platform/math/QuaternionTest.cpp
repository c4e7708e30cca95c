/*
 * Fixes the rotation conventions of Quaternion and the behaviour of its conversions and blends.
 * Most checks turn a known direction and compare where it lands, or compare whole rotations by
 * angle, because q and -q describe the same rotation and comparing components would reject equal
 * results. Degenerate input gets rows of its own: zero axes, opposite vectors, and pitch straight
 * up or down.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "platform/math/Quaternion.h"

namespace {

// One row of a table: rotation applied to input must give expected.
struct Turn {
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

}  // namespace

TEST(Quaternion, RotatesVectorsTheLeftHandedWay) {
    // A positive turn about up takes forward to right. The axis need not have unit length, as (0,
    // 5, 0) shows, and a zero axis gives no rotation.
    const Turn turns[] = {
        {Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
        {Quaternion::AngleAxis(90, Vector3::right()), Vector3::up(), Vector3::forward()},
        {Quaternion::AngleAxis(90, Vector3::forward()), Vector3::right(), Vector3::up()},
        {Quaternion::AngleAxis(180, Vector3(0, 5, 0)), Vector3(1, 2, 3), Vector3(-1, 2, -3)},
        {Quaternion::AngleAxis(45, Vector3::zero()), Vector3(1, 2, 3), Vector3(1, 2, 3)},
        // q1 * q2 applies q2 first: right -> up (about forward), then up -> forward (about right).
        {Quaternion::AngleAxis(90, Vector3::right()) * Quaternion::AngleAxis(90, Vector3::forward()),
         Vector3::right(), Vector3::forward()},
    };
    for (const Turn& t : turns) EXPECT_TRUE(Near(t.rotation * t.input, t.expected)) << t.rotation.ToString();
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Rows with a single angle fix the signs: positive pitch tips forward down. Rows with two
    // angles fix the order, since swapping the two turns would land on a different axis.
    const Turn turns[] = {
        {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        // x before y: pitch forward to down, then yaw leaves down alone (y first would give right).
        {Quaternion::Euler(90, 90, 0), Vector3::forward(), Vector3::down()},
        // z before x: roll right to up, then pitch up to forward (x first would give up).
        {Quaternion::Euler(90, 0, 90), Vector3::right(), Vector3::forward()},
        // z before y: roll right to up, yaw leaves up alone (y first would give back).
        {Quaternion::Euler(0, 90, 90), Vector3::right(), Vector3::up()},
        {Quaternion::Euler(Vector3(0, 180, 0)), Vector3::forward(), Vector3::back()},
    };
    for (const Turn& t : turns) EXPECT_TRUE(Near(t.rotation * t.input, t.expected)) << t.rotation.ToString();
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 out;  // the expected eulerAngles, each in [0, 360)
    };
    // Negative angles come back in [0, 360), so -45 reads 315. Pitch stays within a quarter turn
    // of level: 120 becomes 180 - 120 = 60, with y and z turned by 180 to make up for it.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{30, 0, 0}, {30, 0, 0}},         {{0, 45, 0}, {0, 45, 0}},
        {{0, 0, 60}, {0, 0, 60}},      {{10, 20, 30}, {10, 20, 30}},     {{-45, 120, -30}, {315, 120, 330}},
        {{0, -90, 0}, {0, 270, 0}},    {{80, 200, 350}, {80, 200, 350}}, {{0, 360, 0}, {0, 0, 0}},
        {{120, 0, 0}, {60, 180, 180}},  // past vertical: the same rotation with x back in range
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Going through DeltaAngle lets 359.999 count as close to 0. The range itself is
            // checked separately below.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 1e-2f)
                << c.in.ToString() << " -> " << e.ToString();
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
    // Straight up or down, y and z share an axis: only the rotation itself must survive.
    for (const Vector3 in : {Vector3(90, 30, 20), Vector3(-90, 10, 70), Vector3(270, 0, 45)}) {
        const Vector3 e = Quaternion::Euler(in).eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(in), 0.05f)) << in.ToString();
    }
}

TEST(Quaternion, LookRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
    // A zero vector has no direction to look in, and the result is identity.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));

    struct Case {
        Vector3 forward, up;
        Vector3 expectedForward, expectedUp;
    };
    const float h = 0.70710678f;
    // For (5, 5, 0), removing the part of up that lies along forward leaves (-0.5, 0.5, 0), which
    // has the direction (-h, h, 0). In the last row up is parallel to forward and nothing is left,
    // so a substitute up is needed.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), Vector3::right(), Vector3::up()},
        {Vector3::back(), Vector3::up(), Vector3::back(), Vector3::up()},
        {Vector3::forward(), Vector3::right(), Vector3::forward(), Vector3::right()},
        // Up is bent to stay perpendicular to forward.
        {Vector3(5, 5, 0), Vector3::up(), Vector3(h, h, 0), Vector3(-h, h, 0)},
        // Forward along up: forward still wins.
        {Vector3::down(), Vector3::up(), Vector3::down(), Vector3::forward()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Checking forward and up together fixes the whole rotation; forward alone would leave the
        // roll open.
        EXPECT_TRUE(Near(q * Vector3::forward(), c.expectedForward)) << c.forward.ToString();
        EXPECT_TRUE(Near(q * Vector3::up(), c.expectedUp)) << c.forward.ToString();
    }
}

TEST(Quaternion, FromToRotationIsTheShortestArc) {
    struct Case {
        Vector3 from, to;
    };
    // The inputs need not have equal lengths. Opposite vectors have a zero cross product and so no
    // unique axis; any perpendicular one will do, which is why the checks do not name an axis.
    for (const Case& c : {Case{Vector3::forward(), Vector3::right()},
                          {Vector3::up(), Vector3(0, 0, 3)},
                          {Vector3::right(), Vector3::left()},
                          {Vector3::up(), Vector3::down()},
                          {Vector3(1, 2, 3), Vector3(1, 2, 3)},
                          {Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)}}) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from.ToString() << c.to.ToString();
        // The angle check rules out a rotation that reaches the target with extra twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
}

TEST(Quaternion, AngleBetweenRotations) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90, Vector3::up())), 90.0f,
                1e-3f);
    // A turn of 270 degrees is 90 the other way, and Angle reports the smaller.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(270, Vector3::up())), 90.0f,
                1e-3f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-3f);
    // A small bound instead of an exact zero leaves room for rounding.
    EXPECT_LT(Quaternion::Angle(q, q), 1e-3f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
}

TEST(Quaternion, BlendsTakeTheShorterWayAndClamp) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    // The same rotation as b with all signs flipped. Blending towards it without correcting the
    // sign would go the long way, and halfway would be 135 degrees in the other direction instead
    // of 45.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    const Quaternion half = Quaternion::AngleAxis(45, Vector3::up());
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    // Without the clamp, t = 2 carries on past b to twice its angle.
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180, Vector3::up())));
    // Slerp turns at a constant rate, so a third of the way is 30 degrees. A normalised lerp would
    // give about 29.3, which the tolerance rejects.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f / 3.0f), Quaternion::AngleAxis(30, Vector3::up())));

    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::AngleAxis(30, Vector3::up())));
    // The step is larger than the 90 degrees left, so the rotation stops at b.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500), b));
}

TEST(Quaternion, ToAngleAxisRoundTrips) {
    float degrees = 0;
    Vector3 axis;
    // The axis comes back with unit length, although it went in with length 2.
    Quaternion::AngleAxis(120, Vector3(0, 0, -2)).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 120.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::back()));
    // Identity has no axis of its own, so right is reported. Both outputs still hold values from
    // the call above, so this also shows that they are overwritten.
    Quaternion::identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
}
