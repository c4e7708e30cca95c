#pragma once
// Algorithms shared by Vector2, Vector3 and Vector4, written once over any type with
// Dot, sqrMagnitude() and the arithmetic operators.
#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/math/Mathf.h"

namespace VectorOps {

// "(1.000, 2.000, 3.000)": the text form of every math type, for logs.
std::string FormatComponents(std::initializer_list<float> components);

// Directions shorter than this normalise to zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;

template <class V>
V Normalize(V v) {
    const float mag = std::sqrt(V::Dot(v, v));
    return mag > kNormalizeEpsilon ? v / mag : V();
}

template <class V>
V MoveTowards(V current, V target, float maxDistanceDelta) {
    const V delta = target - current;
    const float sqrDist = V::Dot(delta, delta);
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

template <class V>
V ClampMagnitude(V v, float maxLength) {
    const float sqrMag = V::Dot(v, v);
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
}

template <class V>
V Project(V v, V onNormal) {
    const float sqrMag = V::Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return V();
    return onNormal * (V::Dot(v, onNormal) / sqrMag);
}

// Unsigned angle in degrees; 0 when either vector is (near) zero. Worked in double so that
// Angle(v, v) comes out as 0 rather than rounding noise.
template <class V>
float Angle(V from, V to) {
    const double denom = std::sqrt(static_cast<double>(V::Dot(from, from)) * V::Dot(to, to));
    if (denom < 1e-15) return 0.0f;
    double c = static_cast<double>(V::Dot(from, to)) / denom;
    c = c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c);
    return static_cast<float>(std::acos(c) * (180.0 / 3.14159265358979323846));
}

// The vector form of Mathf::SmoothDamp: the change is limited by magnitude and overshoot is
// detected with a dot product.
template <class V>
V SmoothDamp(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTarget = target;
    V change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = V::Dot(change, change);
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    target = current - change;
    const V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    V output = target + (change + temp) * e;
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // Landed past the target: stop there, at rest.
        output = originalTarget;
        velocity = V();
    }
    return output;
}

}  // namespace VectorOps
