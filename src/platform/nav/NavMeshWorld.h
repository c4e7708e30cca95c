#pragma once
// The built Detour mesh and its query object, shared by NavMesh and every agent.
// Internal to the navigation module.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <memory>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

inline void ToDetour(const Vector3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vector3 FromDetour(const float* v) {
    return {v[0], v[1], v[2]};
}
inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Destinations and path ends this close to the mesh count as on it.
constexpr Vector3 kEndpointExtents{5.0f, 4.0f, 5.0f};
// Longest corridor of polygons a path may have; a longer one ends as a partial path.
constexpr int kMaxPathPolys = 512;

// Detour keeps area index + 1 on each polygon (0 is Recast's "no area") and 1 << area in its flags.
inline unsigned short PolyFlagsOfArea(int area) {
    return static_cast<unsigned short>(1u << area);
}

class NavMeshWorld {
  public:
    static NavMeshWorld& Get();

    bool built() const { return mesh_ != nullptr; }
    // Raised by every Build and Clear, so holders of polygon references know to drop them.
    int version() const { return version_; }
    int polygonCount() const { return polygons_; }
    int tileCount() const { return tiles_; }

    void Replace(DetourMeshPtr mesh, const Bounds& bounds, int polygons, int tiles);
    void Reset();

    dtNavMeshQuery* query() const { return query_.get(); }
    dtQueryFilter Filter(int areaMask) const;
    // The point of the mesh nearest p (straight-line) among polygons overlapping the box.
    bool FindNearest(const Vector3& p, const Vector3& halfExtents, const dtQueryFilter& filter,
                     dtPolyRef& ref, Vector3& nearest) const;
    int AreaMaskOf(dtPolyRef ref) const;

    bool warnedNotBuilt = false;

  private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    DetourMeshPtr mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    Bounds bounds_;
    int polygons_ = 0;
    int tiles_ = 0;
    int version_ = 0;
};
