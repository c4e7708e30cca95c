/*
 * Lets gtest print math values as their ToString() text when a comparison fails, and offers Near
 * and SameRotation as checks to wrap in EXPECT_TRUE, with both values in the failure message.
 */
#pragma once
// Tolerant comparisons and readable failure output for the math types.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector4.h"

// gtest finds PrintTo by argument-dependent lookup, so these overloads must stay in the namespace
// of the math types.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << q.ToString();
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << c.ToString();
}

// Works for types with a static Approximately and a ToString. Both arguments must have the same
// type, or V cannot be deduced.
template <class V>
::testing::AssertionResult Near(V actual, V expected, float tolerance = 1e-4f) {
    if (V::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is not within " << tolerance << " of " << expected.ToString();
}

// Same rotation (q and -q are the same), within toleranceDegrees.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float toleranceDegrees = 0.01f) {
    const float angle = Quaternion::Angle(actual, expected);
    // A NaN angle fails this comparison and is reported as a failure.
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is " << angle << " degrees from " << expected.ToString();
}
