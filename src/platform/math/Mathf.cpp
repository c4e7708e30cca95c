/*
 * Implements rounding, wrapping, stepping and easing for scalars. The angle functions rest on
 * DeltaAngle, and that on Repeat, so they take the shorter way round before handing an unwrapped
 * target to linear code. SmoothDamp stores nothing itself: the velocity reference carries the
 * motion from one call to the next, so each moving value needs its own.
 */
#include "platform/math/Mathf.h"

namespace {

// float -> int without the undefined behaviour of an out-of-range cast.
int SaturatingInt(float v) {
    if (std::isnan(v)) return 0;
    // The largest int has no exact float form, so the test is against 2^31 itself and uses >=.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

float Mathf::Round(float v) {
    const float down = std::floor(v);
    const float frac = v - down;
    if (frac > 0.5f) return down + 1.0f;
    if (frac < 0.5f) return down;
    // Only exact halves get here. For -2.5, down is -3 and fmod gives -1, which is not 0, so the
    // result is -2.
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

int Mathf::RoundToInt(float v) {
    return SaturatingInt(Round(v));
}
int Mathf::FloorToInt(float v) {
    return SaturatingInt(std::floor(v));
}
int Mathf::CeilToInt(float v) {
    return SaturatingInt(std::ceil(v));
}

float Mathf::Repeat(float t, float length) {
    // Written as a negation so that a NaN length is caught too.
    if (!(length > 0.0f)) return 0.0f;
    // floor keeps negative input in range: -30 with length 360 gives -30 + 360 = 330.
    const float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (or a hair below 0) for tiny negative t.
    return r >= length || r < 0.0f ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // For t = 5 and length 3, Repeat leaves 5 and this gives 3 - 2 = 1, on the way back down.
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float a, float b) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20 below.
    const float d = Repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, the caller's target is returned as given; otherwise the result continues from
    // current. From 350 to 10, a step of 30 gives 10, while a step of exactly 20 gives 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

bool Mathf::Approximately(float a, float b) {
    // The comparison is strict, so the small floor is what lets two zeros count as equal.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to the target is what caps the speed. The target is shifted to match,
    // so the true one is kept in originalTarget for the stop test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Landed on or past the target: stop there, at rest. (Written as 0 rather than
        // (output - target) / deltaTime, which is 0/0 when the game is paused.)
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}
