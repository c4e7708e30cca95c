/*
 * Provides a small 2D float vector passed by value, with its arithmetic defined inline. Simple
 * component maths is done here and is mostly constexpr, while normalising, clamping length,
 * projecting, measuring angles and smoothing are forwarded to VectorOps. Operators return new
 * vectors, and the compound assignments are built on them so the two forms cannot disagree. Scalar
 * helpers come from Mathf.
 */
#pragma once
// 2D vector: screen positions, UI, the ground plane of touch input.
#include <cassert>
#include <cmath>
#include <string>

#include "platform/math/VectorOps.h"

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // These are functions because a constexpr member of type Vector2 cannot be defined while the
    // struct is still incomplete.
    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // The range is checked by assert alone; with NDEBUG defined, a nonzero index of whatever value
    // selects y.
    float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    // Avoids the square root, so it suits comparing lengths, provided the other side is squared as
    // well.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector, or zero when shorter than 1e-5.
    Vector2 normalized() const { return VectorOps::Normalize(*this); }
    // Changes the vector in place; one too short to have a direction becomes zero.
    void Normalize() { *this = normalized(); }
    static Vector2 Normalize(Vector2 v) { return v.normalized(); }
    std::string ToString() const;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    // Component-wise, as for screen-space scaling.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // There is no check for zero: dividing by it gives infinities, or NaN for a zero component.
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use Approximately for computed values.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    static bool Approximately(Vector2 a, Vector2 b, float tolerance = 1e-5f) {
        // The tolerance bounds the length of the difference, not each component, and is squared to
        // match. A difference of (3e-6, 4e-6) has length 5e-6 and passes the default.
        return (a - b).sqrMagnitude() <= tolerance * tolerance;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Values of t outside [0, 1] extrapolate: from (0, 0) to (10, 0), t = 1.5 gives (15, 0). At t
    // = 1 rounding can leave the result slightly off b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        return VectorOps::MoveTowards(current, target, maxDistanceDelta);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        return VectorOps::ClampMagnitude(v, maxLength);
    }
    static Vector2 Project(Vector2 v, Vector2 onNormal) { return VectorOps::Project(v, onNormal); }
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // The normal must have unit length or the result is scaled wrongly; its sign does not
        // matter. Direction (1, -1) with normal (0, 1) has dot -1 and reflects to (1, 1).
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static float Angle(Vector2 from, Vector2 to) { return VectorOps::Angle(from, to); }
    // Positive when to is counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, so the angle
        // stays positive.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        // Works per component, so the result can be neither input: (1, 4) and (3, 2) give (1, 2).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        // The velocity goes through by reference, so what VectorOps writes there reaches the
        // caller, who should pass the same variable on the next step.
        return VectorOps::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
    // Uncapped speed. NOTE: the fifth argument is deltaTime, not maxSpeed.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float deltaTime) {
        // Passing six arguments selects the capped overload above, so this does not call itself.
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }
};
