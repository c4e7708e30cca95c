/*
 * Pins the conventions and edge cases of the vector types: left-handed axes, the length below
 * which a vector normalises to zero, zero normals, and the helpers for moving, turning and
 * damping. Near is used where square roots or trigonometry may round. SmoothDamp writes its
 * velocity argument, so the damping test sets it again before each new case.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "platform/math/Vector3.h"

TEST(Vector3, AxesAreLeftHanded) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(Vector3, NormalizeZeroesTinyVectors) {
    // The cut-off lies between 1e-6, which gives zero, and 1e-4, which still gives a unit vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_TRUE(Near(Vector3(1e-4f, 0, 0).normalized(), Vector3::right()));
    Vector3 v(3, 0, 4);
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector3(0.6f, 0, 0.8f)));
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).magnitude(), 5.0f);
}

TEST(Vector3, ProjectionsHandleNonUnitAndZeroNormals) {
    const Vector3 v(3, 4, 5);
    // The normal's length cancels out: the dot product 4 * 2 = 8 over the squared length 4 is 2,
    // and 2 * (0, 2, 0) removes exactly y = 4.
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3(0, 2, 0)), Vector3(3, 0, 5)));
    // A zero normal would mean dividing by zero; the vector comes back unchanged here, while
    // Project gives zero.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 0, 10)), Vector3(0, 0, 5)));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
}

TEST(Vector3, AnglesBetweenVectors) {
    struct Case {
        Vector3 a, b;
        float degrees;
    };
    // The last two rows have no usable direction, so the angle is 0 by rule, even for tiny vectors
    // at right angles.
    for (const Case& c : {Case{Vector3::right(), Vector3::up(), 90},
                          {Vector3::right(), Vector3::left(), 180},
                          {Vector3(1, 2, 3), Vector3(2, 4, 6), 0},
                          {Vector3(1, 0, 1), Vector3::forward(), 45},
                          {Vector3::zero(), Vector3::up(), 0},
                          {Vector3(1e-8f, 0, 0), Vector3(0, 1e-8f, 0), 0}}) {
        EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.degrees, 1e-3f) << c.a.ToString() << " " << c.b.ToString();
    }
    // About up, turning right is positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-3f);
}

TEST(Vector3, MovementHelpers) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    // The target is sqrt(2) away, less than the step of 3, so the result is the target itself and
    // not a point beyond it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 1, 0), 3), Vector3(1, 1, 0));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2), Vector3(0, 0, 2)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2.0f), Vector3::one());
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3::one(), 2.0f), Vector3(2, 2, 2));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(2, 5, 4));
}

TEST(Vector3, SlerpTurnsAndScales) {
    // Length and direction blend separately: halfway from 1 to 3 is length 2, halfway from forward
    // to right is 45 degrees.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right() * 3.0f, 0.5f),
                     Vector3(0.70710678f, 0, 0.70710678f) * 2.0f));
    // Opposite directions still turn (through some perpendicular), keeping the length.
    const Vector3 mid = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(mid.z, 0.0f, 1e-5f);
}

TEST(Vector3, SmoothDampMatchesTheScalarSpring) {
    // Along an axis it is the scalar spring (see MathfTest: 0.172634 after one step).
    Vector3 velocity;
    Vector3 out = Vector3::SmoothDamp(Vector3::zero(), Vector3(10, 0, 0), velocity, 1.0f, 0.1f);
    EXPECT_TRUE(Near(out, Vector3(0.172634f, 0, 0)));
    EXPECT_TRUE(Near(velocity, Vector3(3.275789f, 0, 0)));

    // The speed cap limits the length, not each component: towards (6,8,0) at maxSpeed 2 it moves
    // the scalar capped step 0.034527 along (0.6, 0.8, 0).
    velocity = Vector3::zero();
    // The target is 10 away as before, and 0.034527 is a fifth of 0.172634, just as 2 is a fifth
    // of 10.
    out = Vector3::SmoothDamp(Vector3::zero(), Vector3(6, 8, 0), velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_TRUE(Near(out, Vector3(0.6f, 0.8f, 0) * 0.034527f, 1e-5f));

    // Overshoot is caught through the dot product: clamp to the target, at rest.
    velocity = Vector3(50, 0, 0);
    // At speed 50 a step of 0.1 s would carry it far past the 0.1 that is left.
    out = Vector3::SmoothDamp(Vector3(9.9f, 1, 0), Vector3(10, 1, 0), velocity, 1.0f, 0.1f);
    EXPECT_EQ(out, Vector3(10, 1, 0));
    EXPECT_EQ(velocity, Vector3::zero());
}

TEST(Vector2, ConvertsToAndFromVector3) {
    const Vector3 v3 = Vector2(1, 2);
    EXPECT_EQ(v3, Vector3(1, 2, 0));
    const Vector2 v2 = Vector3(4, 5, 6);
    EXPECT_EQ(v2, Vector2(4, 5));
    // In the xy plane, turning from right to up, counter-clockwise, is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-3f);
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
}
