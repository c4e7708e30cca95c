/*
 * Checks a Hermite key curve: interpolation between keys, holding of the end values outside them,
 * sorted insertion, presets, and that evaluation stays off the heap. The last check rests on
 * replaced global operator new and delete, which count in gAllocations for the whole test program.
 * It reads the counter before and after a run of Evaluate calls, so the curve has to be built
 * first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/math/ResponseCurve.h"

namespace {

// Atomic because operator new can be called from more than one thread at once.
std::atomic<long> gAllocations{0};

}  // namespace

// Counts heap allocations so that a test can prove a path never allocates.
void* operator new(std::size_t size) {
    ++gAllocations;
    // malloc(0) may return null, which would look like exhausted memory, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(ResponseCurve, HermiteWithTangents) {
    // k0 (0, 0, out 2) to k1 (2, 1, in -1): dt = 2.
    // s = 0.5:  h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125
    //           0.125*2*2 + 0.5*1 + (-0.125)*2*(-1) = 0.5 + 0.5 + 0.25 = 1.25
    // s = 0.25: h10 = 0.140625, h01 = 0.15625, h11 = -0.046875
    //           0.140625*4 + 0.15625 + 0.09375 = 0.8125
    // k1 (out 0) to k2 (3, -1, in 0) at s = 0.5: 0.5*1 + 0.5*(-1) = 0.
    const ResponseCurve curve{{0, 0, 0, 2}, {2, 1, -1, 0}, {3, -1, 0, 0}};
    struct Case {
        float t, value;
    };
    for (const Case c :
         {Case{1, 1.25f}, {0.5f, 0.8125f}, {2.5f, 0}, {0, 0}, {2, 1}, {3, -1}, {-5, 0}, {9, -1}})
        EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << "t = " << c.t;
}

TEST(ResponseCurve, EdgeCases) {
    EXPECT_EQ(ResponseCurve().Evaluate(3), 0.0f);
    const ResponseCurve single{{1, 7}};
    EXPECT_EQ(single.Evaluate(-3), 7.0f);
    EXPECT_EQ(single.Evaluate(30), 7.0f);
    EXPECT_EQ(ResponseCurve().Evaluate(std::nanf("")), 0.0f);

    // Given out of order, the keys are sorted.
    const ResponseCurve unsorted{{2, 20}, {0, 0}, {1, 10}};
    EXPECT_EQ(unsorted.keys.front().time, 0.0f);
    EXPECT_NEAR(unsorted.Evaluate(1), 10.0f, 1e-5f);

    ResponseCurve added;
    EXPECT_EQ(added.AddKey(1, 5), 0);
    EXPECT_EQ(added.AddKey(0, 2), 0);
    EXPECT_EQ(added.AddKey(2, 9), 2);
    // A second key at time 1 is refused with -1, and the first key's value 5 stays.
    EXPECT_EQ(added.AddKey(1, 6), -1);
    EXPECT_EQ(added.length(), 3);
    EXPECT_EQ(added.Evaluate(1), 5.0f);

    // An infinite out tangent holds the value until the next key.
    const ResponseCurve step{{0, 1, 0, INFINITY}, {1, 3}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1), 3.0f);
}

TEST(ResponseCurve, Presets) {
    const ResponseCurve line = ResponseCurve::Linear(0, 10, 4, 30);
    for (float t : {0.0f, 1.0f, 2.5f, 4.0f}) EXPECT_NEAR(line.Evaluate(t), 10 + 5 * t, 1e-4f);
    const ResponseCurve ease = ResponseCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // The straight line through the same ends gives 0.1 here; a slow start must lie below it.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_EQ(ResponseCurve::Constant(0, 1, 4).Evaluate(0.3f), 4.0f);
}

TEST(ResponseCurve, EvaluateDoesNotAllocate) {
    const ResponseCurve curve{{0, 0, 0, 1}, {1, 2, 1, 1}, {2, 1, 0, 0}, {5, 3, 0, 0}};
    float sum = 0;
    const long before = gAllocations.load();
    // The range runs past both end keys, at 0 and 5, so the held ends are covered as well.
    for (float t = -1; t < 6; t += 0.01f) sum += curve.Evaluate(t);
    EXPECT_EQ(gAllocations.load(), before);
    EXPECT_GT(sum, 0.0f);
}
