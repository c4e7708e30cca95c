#pragma once
// Plane dot(normal, p) + distance = 0; the normal side is positive.
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // normal is normalised.
    Plane(Vector3 normal_, Vector3 pointOnPlane);
    Plane(Vector3 normal_, float distance_);
    // Through three points; the normal follows Cross(b - a, c - a).
    Plane(Vector3 a, Vector3 b, Vector3 c);

    constexpr float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    constexpr bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    constexpr Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
    constexpr Plane flipped() const {
        Plane p;
        p.normal = -normal;
        p.distance = -distance;
        return p;
    }
    // Distance along the ray to the plane. False when the ray is parallel or the plane lies behind
    // (enter is then 0 for parallel, the negative distance for behind).
    bool Raycast(const Ray& ray, float& enter) const;
};
