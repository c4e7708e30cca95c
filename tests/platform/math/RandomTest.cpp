/*
 * Checks that seeded generators repeat exactly and that the values drawn from them stay in their
 * ranges. Rng objects carry their own state, while the static Random shares one state that
 * InitState resets, so its draws depend on all calls since then.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "MathTestUtil.h"
#include "platform/math/Random.h"

TEST(Random, SameSeedSameStream) {
    Rng a(42), b(42), c(43);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const uint32_t va = a.NextUInt();
        EXPECT_EQ(va, b.NextUInt());
        // Counts draws where another seed differs; the bound of 990 leaves room for a few chance
        // matches.
        differences += va != c.NextUInt();
    }
    EXPECT_GT(differences, 990);

    // The per-run generator is the same algorithm, and re-seeding restarts it.
    Random::InitState(7);
    Rng reference(7);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(Random::value());
        EXPECT_EQ(first.back(), reference.value());
    }
    Random::InitState(7);
    for (float v : first) EXPECT_EQ(Random::value(), v);
}

TEST(Random, StreamIsPinnedAcrossMachines) {
    // Saved replays and seeded runs depend on these exact numbers; changing the generator is a
    // deliberate, visible decision.
    Rng r(12345);
    const uint32_t expected[] = {0x8630B53Au, 0x16AC2A2Cu, 0xBADE2D7Fu, 0xD2F5ADF8u};
    for (uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);
}

TEST(Random, IntRangeExcludesMax) {
    Rng r(1);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Range(-2, 2);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 2);
        seen.insert(v);
    }
    // The set must hold exactly -2, -1, 0 and 1, so the lower bound is reached as well as
    // respected.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        // With the arguments reversed the second one is still the excluded end, leaving 1, 2 and
        // 3.
        const int swapped = r.Range(3, 0);  // (0, 3]
        EXPECT_GE(swapped, 1);
        EXPECT_LE(swapped, 3);
        // This span does not fit in an int, so computing it in signed arithmetic would overflow.
        EXPECT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(Random, FloatRangeAndShapesStayInBounds) {
    Rng r(2);
    // Each starts at the opposite end of the range, so the draws have to pull it across.
    float lowest = 2, highest = 1;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(1.0f, 2.0f);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 2.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // The lower bound is tiny beside the span, so rounding could push a result past either
        // end.
        const float tiny = r.Range(-1e-8f, 3.0f);
        EXPECT_GE(tiny, -1e-8f);
        EXPECT_LE(tiny, 3.0f);
    }
    // Staying in bounds is not enough: the draws must also come within 0.001 of both ends.
    EXPECT_LT(lowest, 1.001f);
    EXPECT_GT(highest, 1.999f);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
        EXPECT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
        EXPECT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = r.rotation();
        // A dot product of 1 with itself means the quaternion has unit length.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}
