#include "platform/nav/NavMeshWorld.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMesh.h"

namespace {
// Detour's most: a path across a city of streets visits most of its polygons.
constexpr int kMaxSearchNodes = 65535;

// Picks the polygon point nearest the centre by straight-line distance; first found wins ties.
class NearestPolyQuery : public dtPolyQuery {
  public:
    NearestPolyQuery(const dtNavMeshQuery& query, const float* center) : query_(query) {
        dtVcopy(center_, center);
    }
    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            // The nearest point lies inside the polygon's outline seen from above, so a polygon
            // whose outline is farther than the best so far cannot win (a wide search box holds
            // hundreds of polygons, and the exact test is costly).
            if (FlatDistanceSq(tile, *polys[i]) > bestDistance * (1 + 1e-5) + 1e-9) continue;
            float pt[3];
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, pt, &over))) continue;
            // In doubles: a far-away source would overflow a float square.
            const double dx = double(pt[0]) - center_[0], dy = double(pt[1]) - center_[1],
                         dz = double(pt[2]) - center_[2];
            const double d = dx * dx + dy * dy + dz * dz;
            if (d < bestDistance) {
                bestDistance = d;
                best = refs[i];
                dtVcopy(bestPoint, pt);
            }
        }
    }
    dtPolyRef best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    float bestPoint[3] = {0, 0, 0};

  private:
    double FlatDistanceSq(const dtMeshTile* tile, const dtPoly& poly) const {
        float lo[2] = {Mathf::Infinity, Mathf::Infinity}, hi[2] = {-Mathf::Infinity, -Mathf::Infinity};
        for (int j = 0; j < poly.vertCount; ++j) {
            const float* v = &tile->verts[poly.verts[j] * 3];
            lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
        }
        const double dx = std::max({0.0, double(lo[0]) - center_[0], double(center_[0]) - hi[0]});
        const double dz = std::max({0.0, double(lo[1]) - center_[2], double(center_[2]) - hi[1]});
        return dx * dx + dz * dz;
    }
    const dtNavMeshQuery& query_;
    float center_[3];
};
}  // namespace

NavMeshWorld& NavMeshWorld::Get() {
    static NavMeshWorld world;
    return world;
}

void NavMeshWorld::Replace(DetourMeshPtr mesh, const Bounds& bounds, int polygons, int tiles) {
    Reset();
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
        Debug::LogError("NavMesh: the query object could not be made; the mesh is left empty");
        return;
    }
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    bounds_ = bounds;
    polygons_ = polygons;
    tiles_ = tiles;
}

void NavMeshWorld::Reset() {
    query_.reset();  // refers to the mesh
    mesh_.reset();
    bounds_ = {};
    polygons_ = tiles_ = 0;
    warnedNotBuilt = false;
    ++version_;
}

dtQueryFilter NavMeshWorld::Filter(int areaMask) const {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    for (int area = 0; area < NavMesh::AreaCount; ++area)
        filter.setAreaCost(area + 1, NavMesh::GetAreaCost(area));
    return filter;
}

bool NavMeshWorld::FindNearest(const Vector3& p, const Vector3& halfExtents, const dtQueryFilter& filter,
                               dtPolyRef& ref, Vector3& nearest) const {
    if (!built()) return false;
    // Search only where the mesh is: Detour's tile arithmetic overflows on huge boxes.
    Bounds reach = bounds_;
    reach.Expand(2.0f);
    const Vector3 lo = Vector3::Max(p - halfExtents, reach.min()),
                  hi = Vector3::Min(p + halfExtents, reach.max());
    if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return false;
    float center[3], boxCenter[3], boxExtents[3];
    ToDetour(p, center);
    ToDetour((lo + hi) * 0.5f, boxCenter);
    ToDetour((hi - lo) * 0.5f, boxExtents);
    NearestPolyQuery nearestQuery(*query_, center);
    if (dtStatusFailed(query_->queryPolygons(boxCenter, boxExtents, &filter, &nearestQuery)) ||
        !nearestQuery.best)
        return false;
    ref = nearestQuery.best;
    nearest = FromDetour(nearestQuery.bestPoint);
    return true;
}

int NavMeshWorld::AreaMaskOf(dtPolyRef ref) const {
    unsigned short flags = 0;
    if (!built() || dtStatusFailed(mesh_->getPolyFlags(ref, &flags))) return 0;
    return flags;
}
