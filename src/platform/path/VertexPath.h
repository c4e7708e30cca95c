#pragma once
// A smooth curve sampled into evenly spaced vertices, each with its distance along the path,
// its direction and its up. Queries by distance interpolate between neighbouring vertices
// and never allocate, so followers can ask every frame.
//
// Under EndOfPathInstruction::Reverse, the way back faces the way of travel: direction and
// rotation turn round with the follower.
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/path/EndOfPathInstruction.h"

enum class PathCurve {
    CatmullRom,  // smooth through every point (centripetal, so no loops or cusps at tight corners)
    Bezier,      // cubic segments: anchor, handle, handle, anchor, handle, handle, anchor...
    Linear,      // straight lines between the points
};

struct PathSettings {
    PathCurve curve = PathCurve::CatmullRom;
    // The last point joins the first. Bezier points then run anchor, handle, handle per segment.
    bool closed = false;
    float spacing = 0.25f;       // metres between vertices
    Vector3 up = Vector3::up();  // rotations keep this up as near as the direction allows
};

class VertexPath {
  public:
    // More than this and the spacing is widened (logged): a path never eats all memory.
    static constexpr int kMaxVertices = 100000;

    // A path of one vertex at the origin, facing +z.
    VertexPath();

    // Samples the curve in the points' own space. Unusable input is logged: fewer than two
    // distinct points give a one-vertex path, a closed path of two points is opened, and a
    // Bezier list of the wrong length is followed as a Catmull-Rom curve instead.
    void Build(const std::vector<Vector3>& points, const PathSettings& settings);
    // Becomes `local` carried through a matrix (distances measured again). Allocates only when
    // the vertex count changes.
    void AssignTransformed(const VertexPath& local, const Matrix4x4& localToWorld);

    float length() const { return cumulative_.back(); }
    bool isClosedLoop() const { return closed_; }
    int NumPoints() const { return static_cast<int>(vertices_.size()); }
    Vector3 GetPoint(int index) const;
    const std::vector<Vector3>& vertices() const { return vertices_; }

    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetDirectionAtDistance(float distance,
                                   EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetNormalAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Looking along the direction, with the path's up.
    Quaternion GetRotationAtDistance(float distance,
                                     EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Both of the above, the distance looked up once (a follower's step).
    void GetPoseAtDistance(float distance, EndOfPathInstruction end, Vector3& point, Quaternion& rotation) const;

    // Time is the fraction of the length: 0 the start, 1 the end.
    Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetDirectionAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Quaternion GetRotationAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    // Distance along the path of the path point nearest to `point`, in 0..length.
    float GetClosestDistanceAlongPath(const Vector3& point) const;
    Vector3 GetClosestPointOnPath(const Vector3& point) const;

  private:
    struct Where {
        int segment = 0;  // between vertex segment and segment + 1
        float fraction = 0;
        bool backwards = false;
    };
    Where Locate(float distance, EndOfPathInstruction end) const;
    Vector3 Direction(const Where& w) const;
    Vector3 Normal(const Where& w) const;
    void FinishFrames(const Vector3& up);
    void MeasureDistances();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> tangents_;
    std::vector<Vector3> normals_;
    std::vector<float> cumulative_;
    bool closed_ = false;
};
