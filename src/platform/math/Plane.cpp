/*
 * Builds planes from a normal and a point, an offset or three points, and intersects rays with
 * them; the constructors rely on normal being declared before distance, so the offset uses the
 * unit normal.
 */
#include "platform/math/Plane.h"

#include "platform/math/Mathf.h"

Plane::Plane(Vector3 normal_, Vector3 pointOnPlane)
    : normal(normal_.normalized()), distance(-Vector3::Dot(normal, pointOnPlane)) {}

Plane::Plane(Vector3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float dist = -GetDistanceToPoint(ray.origin);
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // With normal (0,1,0), distance 0, origin height 5 and direction (0,-1,0), dist is -5 and
    // along -1, so enter is 5.
    enter = dist / along;
    return enter > 0.0f;
}
