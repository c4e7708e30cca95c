/*
 * Builds, combines and takes apart rotations held as quaternions. Axis-angle construction is the
 * base for the Euler product and for half turns, while look rotations go through an orthonormal
 * basis or fall back to the shortest arc. The blends flip one input when the dot product is
 * negative, because q and -q are the same rotation, and then renormalise. Stepping towards a
 * target measures the angle first and turns it into a blend fraction. Degenerate input such as a
 * zero axis or zero quaternion mostly yields identity instead of a division by zero.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace {

// Kept in double so that angles computed in double are rounded to float just once, at the end.
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion Sum(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// Rotation whose matrix has the orthonormal columns r, u, f.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // The trace equals 4w² - 1. Each branch takes its square root from a component that is large
    // enough to divide by, and s is four times that component. A half turn about y has diagonal
    // (-1, 1, -1): the trace is -1, the u.y branch gives s = 4, and y comes out as 1.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return Quaternion::Normalize(q);
}

// Degrees wrapped into [0, 360) after the conversion to float.
float Wrap360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    const float f = static_cast<float>(r);
    // A tiny negative angle such as -1e-9 becomes just under 360 in double but rounds to 360.0f,
    // which would break the half-open range.
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    // Parallel up and forward leave no sideways direction, hence the fallback below. Otherwise r
    // and f are perpendicular unit vectors, so their cross product needs no normalising.
    const Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The cross product with right vanishes when a itself lies along x, so up serves as the
        // second choice.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos of the full angle, which is the half-angle
    // quaternion times a common factor that Normalize removes. For 90 degrees both parts are 1 and
    // become 0.7071. Near 180 degrees both shrink to zero, so that case has to be handled first.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < Mathf::Epsilon) return identity();
    // Dividing the conjugate by the squared length gives a true inverse for non-unit input too: w
    // = 2 alone gives n = 4 and w = 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // 2 * acos(|dot|) for unit quaternions, in the atan2 form (and in double) so that nearly equal
    // rotations do not pick up acos's rounding noise near 1.
    a = Normalize(a);
    b = Normalize(b);
    if (Dot(a, b) < 0.0f) b = Negated(b);
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
    const double sx = a.x + b.x, sy = a.y + b.y, sz = a.z + b.z, sw = a.w + b.w;
    const double diff = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    const double sum = std::sqrt(sx * sx + sy * sy + sz * sz + sw * sw);
    // The difference and sum have lengths 2 sin(p/2) and 2 cos(p/2), where p is the 4D angle
    // between the quaternions. The rotation angle is 2p, hence the factor 4: for rotations 90
    // degrees apart, p is 45, atan2 gives 22.5 and the result is 90.
    return static_cast<float>(4.0 * std::atan2(diff, sum) * kRad2DegD);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Negated(b);
    // The inputs are not normalised first, so a longer quaternion pulls the blend towards itself;
    // only the result is made unit length.
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = Negated(b);
        d = -d;
    }
    // Nearly the same rotation: the sine weights lose precision; the linear blend is exact enough.
    if (d > 0.9995f) return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
    // Here d lies between 0 and 0.9995, so acos is in its domain and sinTheta stays above about
    // 0.03, which keeps the divisions well behaved.
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    return Normalize(
        Sum(Scaled(a, std::sin((1.0f - t) * theta) / sinTheta), Scaled(b, std::sin(t * theta) / sinTheta)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Equal orientations would otherwise divide by zero in the next step.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. Only the upper end is capped, so a
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity();
    return Scaled(q, 1.0f / mag);
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz:
    //   R12 = -sin x,  R02 / R22 = tan y,  R10 / R11 = tan z.
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Vector3::zero();
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    const double r12 = 2.0 * (qy * qz - qw * qx);
    // Rounding can push the matrix entry slightly past ±1, where asin would return NaN, so it is
    // clamped while its sign is flipped.
    const double sinX = r12 < -1.0 ? 1.0 : (r12 > 1.0 ? -1.0 : -r12);
    double ex, ey, ez;
    // The limit is reached within about 0.06 degrees of vertical, where both atan2 calls below
    // would get arguments close to zero.
    if (std::abs(sinX) < 0.9999995) {
        ex = std::asin(sinX);
        ey = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        ez = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        ex = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
        // With z fixed at 0 the first matrix column is (cos y, 0, -sin y), so y can still be read
        // from it.
        ey = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        ez = 0.0;
    }
    return {Wrap360(ex * kRad2DegD), Wrap360(ey * kRad2DegD), Wrap360(ez * kRad2DegD)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    // Even a normalised w can exceed 1 by rounding, and both acos and the square root below need
    // it within [-1, 1].
    const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
    const float s = std::sqrt(1.0f - cw * cw);
    axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

std::string Quaternion::ToString() const {
    return VectorOps::FormatComponents({x, y, z, w});
}
