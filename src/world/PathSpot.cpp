/*
 * Finds the nearest distance along a path, then projects the offset from that point onto the
 * path's right axis for a signed sideways gap.
 */
#include "world/PathSpot.h"

#include "platform/math/Quaternion.h"
#include "platform/path/VertexPath.h"

PathSpot SpotOnPath(const VertexPath& path, Vector3 position, EndOfPathInstruction end) {
    PathSpot spot;
    spot.distance = path.GetClosestDistanceAlongPath(position);
    const Vector3 right = path.GetRotationAtDistance(spot.distance, end) * Vector3::right();
    spot.side = Vector3::Dot(position - path.GetPointAtDistance(spot.distance, end), right);
    return spot;
}
