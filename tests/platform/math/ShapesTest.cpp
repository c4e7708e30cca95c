/*
 * Checks boxes, rectangles, planes and colours against small values that can be worked out by
 * hand. Near or a tolerance is used where rotation, normalising or division may round. The tests
 * share no state and pin the edges of the rules: touching boxes, half-open rectangles, rays that
 * miss and hex strings that must be rejected.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Plane.h"
#include "platform/math/Rect.h"

TEST(Bounds, GrowsAndTests) {
    Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    b.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 1, 1)));
    EXPECT_EQ(b.min(), Vector3(-1, -5.5f, -1));
    EXPECT_TRUE(b.Contains(Vector3(3, 1, 1)));
    EXPECT_FALSE(b.Contains(Vector3(3.01f, 0, 0)));
    // The other box starts at x = 4 - 1 = 3, exactly where this one ends.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));  // touching
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2))));
    EXPECT_EQ(b.ClosestPoint(Vector3(10, 0, 0)), Vector3(3, 0, 0));

    // A quarter turn about y swaps the x and z sizes.
    const Bounds local(Vector3(1, 0, 0), Vector3(2, 4, 6));
    const Bounds world =
        local.Transformed(Matrix4x4::TRS(Vector3(0, 10, 0), Quaternion::Euler(0, 90, 0), Vector3::one()));
    // The local centre (1, 0, 0) turns to (0, 0, -1), then the translation adds 10 to y.
    EXPECT_TRUE(Near(world.center, Vector3(0, 10, -1)));
    EXPECT_TRUE(Near(world.size(), Vector3(6, 4, 2)));
}

TEST(Rect, ContainsIsHalfOpenAndOverlapsNeedsArea) {
    const Rect r(0, 0, 10, 5);
    EXPECT_EQ(r.center(), Vector2(5, 2.5f));
    EXPECT_TRUE(r.Contains(Vector2(0, 0)));
    EXPECT_FALSE(r.Contains(Vector2(10, 2)));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(Rect(10, 5, -10, -5).Contains(Vector2(1, 1)));  // negative size spans the same area
}

TEST(Plane, DistanceSideAndRaycast) {
    // The normal comes first and has length 2 here; the plane goes through y = 1. Distances are
    // still true lengths: 4 - 1 = 3.
    const Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(5, 4, 5)), 3.0f);
    EXPECT_FALSE(ground.GetSide(Vector3(0, 0, 0)));
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -2, 0)), enter));
    // From y = 5 down to y = 1 is 4 units: the distance travelled, not the 2 multiples of the
    // direction (0, -2, 0).
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::right()), enter));
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::up()), enter));
    const Plane fromPoints(Vector3::zero(), Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(fromPoints.normal, Vector3::up()));
}

TEST(Color, ParsesHexAndRejectsJunk) {
    Color c;
    ASSERT_TRUE(Color::FromHex("#FF8000", c));
    EXPECT_TRUE(Near(c, Color(1, 128 / 255.0f, 0, 1)));
    ASSERT_TRUE(Color::FromHex("ff800080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    for (const char* bad : {"", "#", "#FFF", "#GG0000", "#FF00001", "#FF0000FF00"}) {
        Color untouched = Color::cyan();
        EXPECT_FALSE(Color::FromHex(bad, untouched)) << bad;
        EXPECT_EQ(untouched, Color::cyan());
    }
    // 0.5 * 255 = 127.5 rounds to 128 (80 in hex), and 0.25 * 255 = 63.75 to 64 (40).
    EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHex(), "#FF800040");
}

TEST(Color, HsvAndBytes) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    for (const Case& c : {Case{0, 1, 1, Color::red()},
                          {1.0f / 3, 1, 1, Color::green()},
                          {2.0f / 3, 1, 1, Color::blue()},
                          {1, 1, 1, Color::red()},
                          {0.5f, 0, 0.5f, Color::gray()},
                          {1.0f / 6, 1, 1, Color(1, 1, 0)}}) {
        EXPECT_TRUE(Near(Color::HSVToRGB(c.h, c.s, c.v), c.rgb)) << c.h;
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        // The way back is compared as a colour, since grey has no definite hue and hues 0 and 1
        // are both red.
        EXPECT_TRUE(Near(Color::HSVToRGB(h, s, v), c.rgb)) << c.h;
    }
    // Channels outside 0 to 1 are clamped on the way to bytes: -1 gives 0 and 2 gives 255.
    EXPECT_EQ(Color32(Color(1, 0.5f, -1, 2)), Color32(255, 128, 0, 255));
    EXPECT_TRUE(Near(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1)));
    EXPECT_TRUE(Near(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white()));
}
