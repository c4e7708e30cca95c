/*
 * Samples control points into evenly spaced vertices and answers queries by distance along them.
 * Build turns the points into curve segments, walks these as a fine polyline, places the vertices,
 * then sets tangents, the normals that depend on them, and running distances. Locate maps a
 * distance to a segment and fraction, between whose ends the point, direction, normal and rotation
 * queries interpolate. The vertex, tangent, normal and distance arrays keep equal length and hold
 * at least one entry; a closed path stores its first vertex again at the end, so its seam is an
 * ordinary segment.
 */
#include "platform/path/VertexPath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace {
// Centripetal Catmull-Rom between p1 and p2 (Barry and Goldman's pyramid); knots need distinct
// neighbours, which the caller guarantees.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    const float t0 = 0;
    const float t1 = t0 + std::sqrt(Vector3::Distance(p0, p1));
    const float t2 = t1 + std::sqrt(Vector3::Distance(p1, p2));
    const float t3 = t2 + std::sqrt(Vector3::Distance(p2, p3));
    // u = 0 lands on p1 and u = 1 on p2. Points 4 m apart give knots 0, 2, 4 and 6, so u = 0.5 is
    // evaluated at t = 3.
    const float t = t1 + (t2 - t1) * u;
    const Vector3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    const Vector3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    const Vector3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    const Vector3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    const Vector3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

Vector3 Bezier(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float u) {
    const float v = 1 - u;
    return a * (v * v * v) + b * (3 * v * v * u) + c * (3 * v * u * u) + d * (u * u * u);
}

// A Bezier segment runs from p[0] to p[3] with two handles between. The other curves run from p[1]
// to p[2]; there p[0] and p[3] are neighbours that shape a Catmull-Rom curve and that a linear one
// ignores.
struct Segment {
    Vector3 p[4];
    PathCurve curve;
    Vector3 At(float u) const {
        switch (curve) {
            case PathCurve::CatmullRom:
                return CatmullRom(p[0], p[1], p[2], p[3], u);
            case PathCurve::Bezier:
                return Bezier(p[0], p[1], p[2], p[3], u);
            case PathCurve::Linear:
                break;
        }
        return Vector3::LerpUnclamped(p[1], p[2], u);
    }
    // Roughly how long, to choose how finely to sample.
    float Estimate() const {
        // The legs between control points are together at least as long as the curve, so the
        // sampling errs on the fine side.
        if (curve == PathCurve::Bezier)
            return Vector3::Distance(p[0], p[1]) + Vector3::Distance(p[1], p[2]) +
                   Vector3::Distance(p[2], p[3]);
        return Vector3::Distance(p[1], p[2]) * (curve == PathCurve::Linear ? 1.0f : 1.5f);
    }
};

// Consecutive repeats (and, closed, a last point repeating the first) carry no shape.
std::vector<Vector3> Distinct(const std::vector<Vector3>& points, bool closed) {
    // Compares with the last point kept, not the last one read, so a run of tiny steps still adds
    // a point once it has moved far enough.
    std::vector<Vector3> out;
    for (const Vector3& p : points)
        if (out.empty() || Vector3::Distance(out.back(), p) > 1e-5f) out.push_back(p);
    if (closed && out.size() > 1 && Vector3::Distance(out.back(), out.front()) <= 1e-5f) out.pop_back();
    return out;
}

// May turn closed off, so the caller must read it again afterwards. An empty result means fewer
// than two distinct points.
std::vector<Segment> Segments(const std::vector<Vector3>& raw, PathCurve curve, bool& closed) {
    std::vector<Segment> segs;
    if (curve == PathCurve::Bezier) {
        const size_t n = raw.size();
        // Segments share their end points: 7 open points make two segments, and so do 6 closed
        // ones, whose last segment ends at raw[6 % 6], the first point. Repeats are left in, as a
        // handle may sit on its end point.
        const bool fits = closed ? (n >= 3 && n % 3 == 0) : (n >= 4 && (n - 1) % 3 == 0);
        if (fits) {
            const size_t count = closed ? n / 3 : (n - 1) / 3;
            for (size_t k = 0; k < count; ++k)
                segs.push_back({{raw[3 * k], raw[3 * k + 1], raw[3 * k + 2], raw[(3 * k + 3) % n]}, curve});
            return segs;
        }
        Debug::LogWarning("Path: " + std::to_string(n) +
                          " Bezier points do not make whole segments; following them as a smooth curve");
        curve = PathCurve::CatmullRom;
    }
    const std::vector<Vector3> pts = Distinct(raw, closed);
    const size_t n = pts.size();
    if (n < 2) return segs;
    if (closed && n < 3) {
        Debug::LogWarning("Path: a closed path needs three distinct points; leaving it open");
        closed = false;
    }
    const size_t count = closed ? n : n - 1;
    // The first segment asks for index -1. On a closed path the double modulo wraps it: with n =
    // 4, -1 becomes 3.
    auto at = [&](long i) -> Vector3 {
        if (closed)
            return pts[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                           static_cast<long>(n))];
        // Open ends continue straight, so the curve leaves its first point along the first leg.
        if (i < 0) return pts[0] * 2.0f - pts[1];
        // Mirrors the last but one point through the end: after 0 and 10 comes 20.
        if (i >= static_cast<long>(n)) return pts[n - 1] * 2.0f - pts[n - 2];
        return pts[static_cast<size_t>(i)];
    };
    for (size_t k = 0; k < count; ++k) {
        const long i = static_cast<long>(k);
        segs.push_back({{at(i - 1), at(i), at(i + 1), at(i + 2)}, curve});
    }
    return segs;
}
}  // namespace

// One vertex at the origin, so that reading entry 0 works on a path that was not built.
VertexPath::VertexPath()
    : vertices_{Vector3::zero()}, tangents_{Vector3::forward()}, normals_{Vector3::up()}, cumulative_{0.0f} {}

void VertexPath::Build(const std::vector<Vector3>& points, const PathSettings& settings) {
    closed_ = settings.closed;
    const std::vector<Segment> segs = Segments(points, settings.curve, closed_);
    if (segs.empty()) {
        if (!points.empty() || settings.closed)
            Debug::LogWarning("Path: needs at least two distinct points; " + std::to_string(points.size()) +
                              " given");
        *this = VertexPath();
        // The path is then a single vertex, which the point queries return for any distance.
        if (!points.empty()) vertices_[0] = points[0];
        return;
    }
    // The comparison is false for NaN, so a NaN spacing also falls to the minimum.
    const float spacing = settings.spacing > 0.001f ? settings.spacing : 0.001f;
    if (!(settings.spacing > 0.001f)) Debug::LogWarning("Path: vertex spacing too small; using 1 mm");

    // A fine polyline first, then vertices at equal distances along it.
    std::vector<Vector3> dense{segs.front().At(0)};
    std::vector<float> along{0.0f};
    for (const Segment& s : segs) {
        // Steps of about a fifth of the spacing: a straight 10 m segment at 0.5 m gets 100. The
        // minimum of 8 keeps short bends round.
        const int steps = Mathf::Clamp(Mathf::CeilToInt(s.Estimate() / (spacing * 0.2f)), 8, 20000);
        for (int j = 1; j <= steps; ++j) {
            const Vector3 p = s.At(static_cast<float>(j) / static_cast<float>(steps));
            along.push_back(along.back() + Vector3::Distance(dense.back(), p));
            dense.push_back(p);
        }
    }
    const float total = along.back();
    // A huge path (a designer's typo) would otherwise take all memory: spread the cap instead.
    const double wanted = std::round(static_cast<double>(total) / spacing);
    if (wanted > kMaxVertices)
        Debug::LogWarning("Path: " + std::to_string(total) + " m at " + std::to_string(spacing) +
                          " m spacing needs more than " + std::to_string(kMaxVertices) + " vertices; spacing widened");
    // Clamped as a double, because a huge value would overflow the int. At least one step leaves
    // two vertices, which the lookups across the seam need.
    const int count = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMaxVertices)));
    vertices_.clear();
    // d grows with k, so j moves forward and one pass over the polyline is enough. With along 2.4
    // and 2.8 around d = 2.5, f is 0.25.
    size_t j = 0;
    for (int k = 0; k <= count; ++k) {
        const float d = total * static_cast<float>(k) / static_cast<float>(count);
        while (j + 2 < along.size() && along[j + 1] < d) ++j;
        const float span = along[j + 1] - along[j];
        const float f = span > 0 ? Mathf::Clamp01((d - along[j]) / span) : 0.0f;
        vertices_.push_back(Vector3::LerpUnclamped(dense[j], dense[j + 1], f));
    }
    // Rounding may leave the last vertex slightly off, so it is pinned to the true end.
    if (closed_)
        vertices_.back() = vertices_.front();
    else
        vertices_.back() = dense.back();
    tangents_.resize(vertices_.size());
    normals_.resize(vertices_.size());
    cumulative_.resize(vertices_.size());
    const size_t n = vertices_.size();
    for (size_t k = 0; k < n; ++k) {
        // Closed paths look across the seam; open ones use one-sided differences at the ends.
        Vector3 prev = k > 0 ? vertices_[k - 1] : (closed_ ? vertices_[n - 2] : vertices_[k]);
        // The last vertex repeats the first, so the neighbour across the seam is n - 2 or 1, and
        // both copies get the same tangent.
        Vector3 next = k + 1 < n ? vertices_[k + 1] : (closed_ ? vertices_[1] : vertices_[k]);
        tangents_[k] = (next - prev).normalized();
    }
    FinishFrames(settings.up);
    MeasureDistances();
}

void VertexPath::FinishFrames(const Vector3& up) {
    const Vector3 reference = up.normalized() == Vector3::zero() ? Vector3::up() : up.normalized();
    Vector3 last = reference;
    for (size_t k = 0; k < vertices_.size(); ++k) {
        // Coinciding neighbours leave no tangent. The one before is already repaired, as the loop
        // runs upwards.
        if (tangents_[k] == Vector3::zero()) tangents_[k] = k > 0 ? tangents_[k - 1] : Vector3::forward();
        Vector3 n = Vector3::ProjectOnPlane(reference, tangents_[k]);
        // Straight up or down: keep the last up rather than spin.
        if (n.sqrMagnitude() < 1e-8f) n = Vector3::ProjectOnPlane(last, tangents_[k]);
        // Reached when last is parallel too, as at the first vertex of a path that starts straight
        // up, where last is still the reference.
        if (n.sqrMagnitude() < 1e-8f) n = Vector3::ProjectOnPlane(Vector3::forward(), tangents_[k]);
        normals_[k] = n.normalized();
        last = normals_[k];
    }
}

// Measured between the final vertices, since their chords cut corners of the fine polyline. The
// values do not decrease, which the binary search in Locate needs.
void VertexPath::MeasureDistances() {
    cumulative_[0] = 0;
    for (size_t k = 1; k < vertices_.size(); ++k)
        cumulative_[k] = cumulative_[k - 1] + Vector3::Distance(vertices_[k - 1], vertices_[k]);
}

void VertexPath::AssignTransformed(const VertexPath& local, const Matrix4x4& m) {
    const size_t n = local.vertices_.size();
    vertices_.resize(n);
    tangents_.resize(n);
    normals_.resize(n);
    cumulative_.resize(n);
    closed_ = local.closed_;
    for (size_t k = 0; k < n; ++k) {
        vertices_[k] = m.MultiplyPoint3x4(local.vertices_[k]);
        tangents_[k] = m.MultiplyVector(local.tangents_[k]).normalized();
        // Uneven scale can skew the up off square; straighten it again.
        normals_[k] = Vector3::ProjectOnPlane(m.MultiplyVector(local.normals_[k]), tangents_[k]).normalized();
    }
    // Scale changes lengths, so the local distances cannot be copied: at scale 2 a 1 m step is 2
    // m.
    MeasureDistances();
}

Vector3 VertexPath::GetPoint(int index) const {
    return vertices_[static_cast<size_t>(Mathf::Clamp(index, 0, NumPoints() - 1))];
}

VertexPath::Where VertexPath::Locate(float distance, EndOfPathInstruction end) const {
    Where w;
    const float total = length();
    // A path without length has no segment to find; callers that index two vertices check the size
    // themselves.
    if (vertices_.size() < 2 || !(total > 0)) return w;
    float d = distance;
    switch (end) {
        case EndOfPathInstruction::Loop:
            d = Mathf::Repeat(distance, total);
            break;
        case EndOfPathInstruction::Reverse: {
            // One period is out and back: with total 10, distance 13 lies on the way back at d =
            // 7.
            const float m = Mathf::Repeat(distance, 2 * total);
            w.backwards = m > total;
            d = w.backwards ? 2 * total - m : m;
            break;
        }
        case EndOfPathInstruction::Stop:
            d = Mathf::Clamp(distance, 0.0f, total);
            break;
    }
    if (std::isnan(d)) d = 0;
    // upper_bound gives the first vertex beyond d, one past the segment's start. With distances 0,
    // 1, 2, 3, d = 1.5 gives segment 1 and fraction 0.5; d = 3 gives index 3, clamped to 2 with
    // fraction 1.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    const int last = NumPoints() - 2;
    w.segment = Mathf::Clamp(static_cast<int>(it - cumulative_.begin()) - 1, 0, last);
    const float span = cumulative_[w.segment + 1] - cumulative_[w.segment];
    w.fraction = span > 0 ? Mathf::Clamp01((d - cumulative_[w.segment]) / span) : 0.0f;
    return w;
}

Vector3 VertexPath::Direction(const Where& w) const {
    if (vertices_.size() < 2) return tangents_[0];
    Vector3 d =
        Vector3::LerpUnclamped(tangents_[w.segment], tangents_[w.segment + 1], w.fraction).normalized();
    // Opposite tangents can cancel out; the segment's own direction then stands in.
    if (d == Vector3::zero()) d = (vertices_[w.segment + 1] - vertices_[w.segment]).normalized();
    return w.backwards ? -d : d;
}

// Ignores backwards, unlike Direction, so a follower that turns back keeps its up side.
Vector3 VertexPath::Normal(const Where& w) const {
    if (vertices_.size() < 2) return normals_[0];
    const Vector3 n =
        Vector3::LerpUnclamped(normals_[w.segment], normals_[w.segment + 1], w.fraction).normalized();
    return n == Vector3::zero() ? normals_[w.segment] : n;
}

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    const Where w = Locate(distance, end);
    if (vertices_.size() < 2) return vertices_[0];
    return Vector3::LerpUnclamped(vertices_[w.segment], vertices_[w.segment + 1], w.fraction);
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    return Direction(Locate(distance, end));
}

Vector3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
    return Normal(Locate(distance, end));
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    const Where w = Locate(distance, end);
    return Quaternion::LookRotation(Direction(w), Normal(w));
}

void VertexPath::GetPoseAtDistance(float distance, EndOfPathInstruction end, Vector3& point,
                                   Quaternion& rotation) const {
    // One lookup serves point and rotation, so both describe the same place.
    const Where w = Locate(distance, end);
    point = vertices_.size() < 2 ? vertices_[0]
                                 : Vector3::LerpUnclamped(vertices_[w.segment], vertices_[w.segment + 1], w.fraction);
    rotation = Quaternion::LookRotation(Direction(w), Normal(w));
}

Vector3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    // t is a share of the length, so equal steps of t cover equal distances.
    return GetPointAtDistance(t * length(), end);
}

Vector3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction end) const {
    return GetDirectionAtDistance(t * length(), end);
}

Quaternion VertexPath::GetRotationAtTime(float t, EndOfPathInstruction end) const {
    return GetRotationAtDistance(t * length(), end);
}

float VertexPath::GetClosestDistanceAlongPath(const Vector3& point) const {
    float best = Mathf::Infinity;
    float bestDistance = 0;
    // Tests each segment, so the cost grows with the vertex count. A single vertex skips the loop
    // and gives 0.
    for (size_t k = 0; k + 1 < vertices_.size(); ++k) {
        const Vector3 a = vertices_[k];
        const Vector3 ab = vertices_[k + 1] - a;
        const float len2 = ab.sqrMagnitude();
        // Projects the point on the segment: for a leg from (0,0,0) to (4,0,0), the point (1,2,0)
        // gives 4 / 16 = 0.25, which is 1 m along it.
        const float f = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(point - a, ab) / len2) : 0.0f;
        const float gap = (a + ab * f - point).sqrMagnitude();
        if (gap < best) {
            best = gap;
            bestDistance = cumulative_[k] + (cumulative_[k + 1] - cumulative_[k]) * f;
        }
    }
    return bestDistance;
}

Vector3 VertexPath::GetClosestPointOnPath(const Vector3& point) const {
    // Stop, because Loop would wrap a match at the far end of an open path back to its start.
    return GetPointAtDistance(GetClosestDistanceAlongPath(point), EndOfPathInstruction::Stop);
}
