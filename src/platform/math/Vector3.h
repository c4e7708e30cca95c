/*
 * Holds three floats and does component-wise arithmetic on them, taking operands by value and
 * returning new vectors. Work that depends on length, such as normalising, projecting, clamping,
 * turning towards an angle and damping, is passed to the VectorOps templates, which rely on the
 * Dot and operators defined here. The plain arithmetic is constexpr; whatever goes through
 * std::sqrt is not. SmoothDamp is the one operation with state between calls, and the caller holds
 * that state in velocity.
 */
#pragma once
// 3D vector. World axes: x right, y up, z forward (left-handed).
#include <cassert>
#include <cmath>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/math/VectorOps.h"

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // Leaving out z puts the vector in the z = 0 plane, matching the conversion from Vector2.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Both conversions are implicit: a Vector2 gains z = 0, a Vector3 drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Returns a reference, so v[1] = 2 writes y. The assert vanishes when NDEBUG is defined, and
    // an index outside 0 to 2 then lands on z.
    float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    // Skips the square root, so it is the cheaper choice for comparing lengths; compare it with a
    // squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector, or zero when shorter than 1e-5.
    Vector3 normalized() const { return VectorOps::Normalize(*this); }
    // Changes this vector in place, while the static overload below leaves its argument alone and
    // returns the result.
    void Normalize() { *this = normalized(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    std::string ToString() const;

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    // Nothing guards against s = 0; float division then gives infinities or NaN.
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // The compound forms reuse the binary operators, so a change to those carries over here.
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use Approximately for computed values.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
        // The tolerance bounds the length of the difference, not each component. With the default
        // 1e-5, a gap of 0.8e-5 on both x and y is about 1.13e-5 long and fails. Comparing squares
        // avoids the root.
        return (a - b).sqrMagnitude() <= tolerance * tolerance;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Plain cross product: Cross(up, forward) = right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // For (0, 1, 0) and (0, 0, 1) the x term is 1 * 1 - 0 * 0 = 1 and the others are 0.
        // Swapping the arguments flips the sign.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // With t outside 0 to 1 this runs on past either end: from x = 0 to x = 10, t = 1.5 gives 15.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Rotates a towards b, interpolating the magnitudes as well; t clamped.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        return VectorOps::MoveTowards(current, target, maxDistanceDelta);
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        return VectorOps::ClampMagnitude(v, maxLength);
    }
    // Zero for a (near) zero normal.
    static Vector3 Project(Vector3 v, Vector3 onNormal) { return VectorOps::Project(v, onNormal); }
    // v unchanged for a (near) zero normal.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // The normal must have unit length, or the result is scaled wrongly. Direction (1, -1, 0) on
    // normal (0, 1, 0) has dot -1, so twice the normal is added, giving (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    static float Angle(Vector3 from, Vector3 to) { return VectorOps::Angle(from, to); }
    // Unsigned angle, positive when from -> to turns the positive way about axis (about up: to the right).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // The cross product points along the axis for a positive turn and against it for a
        // negative one. From forward to right the cross product is up, so about up the result is
        // +90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works on each component separately, so the result can equal neither input: (1, 5, 0) and (2,
    // 3, 0) give (1, 3, 0).
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // The velocity is read and rewritten on each call, so keep the same variable for the whole
    // motion and start it at zero for a body at rest.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        return VectorOps::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
    // Uncapped speed. NOTE: the fifth argument is deltaTime, not maxSpeed.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime) {
        // An infinite speed makes the largest allowed change infinite, so the limiting branch in
        // VectorOps is not taken.
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }
};
