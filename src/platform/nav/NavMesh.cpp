/*
 * Builds the process-wide navigation mesh from the scene and answers point, path and ray queries
 * on it. Build gathers geometry from the enabled sources, hands it to NavMeshBuilder, stores the
 * result in NavMeshWorld and then tells the agents to move over. Each query rejects non-finite
 * points, checks that a mesh exists, snaps its start to a polygon and then calls Detour,
 * converting coordinates with ToDetour and FromDetour. The outputs are reset first, so a failed
 * query does not leave old results behind.
 */
#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourCommon.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshWorld.h"

namespace {
struct AreaInfo {
    const char* name;
    float cost;
};
// The position in this table is the area number, so the order must agree with WalkableArea = 0 and
// NotWalkableArea = 1, and the row count with AreaCount.
constexpr AreaInfo kAreas[NavMesh::AreaCount] = {
    {"Walkable", 1.0f}, {"Not Walkable", 1.0f}, {"Jump", 2.0f}, {"Road", 1.0f}};

// A ray must start this close to the mesh.
constexpr Vector3 kRayStartExtents{1.0f, 2.0f, 1.0f};
// Upper limit on the corners returned for one path; it also sizes the stack buffer in
// CalculatePath.
constexpr int kMaxPathCorners = 256;

// False (with the one-time warning) while no mesh is built.
bool Ready(const char* query) {
    NavMeshWorld& world = NavMeshWorld::Get();
    if (world.built()) return true;
    // The flag lives in the world object, so all queries share one warning and the log names just
    // the first that failed.
    if (!world.warnedNotBuilt) {
        world.warnedNotBuilt = true;
        Debug::LogWarning(std::string("NavMesh.") + query +
                          ": no navigation mesh has been built; every query fails until one is");
    }
    return false;
}

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds * 1000.0);
    return text;
}
}  // namespace

int NavMesh::GetAreaFromName(std::string_view name) {
    for (int i = 0; i < AreaCount; ++i)
        if (name == kAreas[i].name) return i;
    // The match is exact, including case and spaces: "walkable" gives -1.
    return -1;
}

float NavMesh::GetAreaCost(int area) {
    return area >= 0 && area < AreaCount ? kAreas[area].cost : 1.0f;
}

void NavMesh::RelinkAgents() {
    std::vector<NavMeshAgent*> agents;
    FindObjectsOfType(agents);
    // Disabled agents are left out because they place themselves when enabled.
    for (NavMeshAgent* agent : agents)
        if (agent->isActiveAndEnabled()) agent->OnNavMeshChanged();
}

bool NavMesh::Build(const NavMeshBuildSettings& settings) {
    if (!Engine::Exists()) {
        Debug::LogError("NavMesh.Build: there is no engine, so no scene to build from");
        return false;
    }
    // The clock only feeds the log line; the mesh does not depend on it.
    const auto started = std::chrono::steady_clock::now();
    std::vector<NavMeshSource*> sources;
    FindObjectsOfType(sources);
    NavMeshGeometry geometry;
    int used = 0, skipped = 0;
    for (NavMeshSource* source : sources) {
        if (!source->isActiveAndEnabled()) continue;
        // A source that adds nothing usable is counted and passed over, so one bad source does not
        // stop the build.
        if (source->AppendTo(geometry))
            ++used;
        else
            ++skipped;
    }

    // A failed build empties the world instead of keeping the previous mesh, so the queries never
    // answer from outdated geometry.
    NavMeshWorld& world = NavMeshWorld::Get();
    NavMeshBuildResult result;
    if (NavMeshBuilder::Build(geometry, settings, result))
        world.Replace(std::move(result.mesh), geometry.bounds, result.polygons, result.tiles);
    else
        world.Reset();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Reads like " from 12 sources (2 skipped)"; the bracket is left out when nothing was skipped.
    const std::string from = " from " + std::to_string(used) + " sources" +
                             (skipped ? " (" + std::to_string(skipped) + " skipped)" : std::string());
    if (world.built())
        Debug::Log("NavMesh built" + from + ": " + std::to_string(world.tileCount()) + " tiles, " +
                   std::to_string(world.polygonCount()) + " polygons in " + Milliseconds(seconds) + " ms");
    else
        Debug::LogWarning("NavMesh: nothing walkable was built" + from + "; the mesh is empty");
    // Runs after a failed build too, because the agents still hold polygon references into the
    // mesh that was just dropped.
    RelinkAgents();
    return world.built();
}

void NavMesh::Clear() {
    NavMeshWorld::Get().Reset();
    // Without an engine there is no scene to search for agents.
    if (Engine::Exists()) RelinkAgents();
}

bool NavMesh::isBuilt() {
    return NavMeshWorld::Get().built();
}
int NavMesh::polygonCount() {
    return NavMeshWorld::Get().polygonCount();
}
int NavMesh::tileCount() {
    return NavMeshWorld::Get().tileCount();
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = {};
    // Written as a negated comparison so that a NaN distance is refused along with a negative one.
    if (!IsFinite(sourcePosition) || !(maxDistance >= 0)) {
        Debug::LogWarning("NavMesh.SamplePosition: ignored a position or distance that is not a number");
        return false;
    }
    if (!Ready("SamplePosition")) return false;
    NavMeshWorld& world = NavMeshWorld::Get();
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!world.FindNearest(sourcePosition, {maxDistance, maxDistance, maxDistance}, world.Filter(areaMask),
                           ref, nearest))
        return false;
    const float distance = Vector3::Distance(sourcePosition, nearest);
    // The search covers a box, whose corners lie farther away than maxDistance. With a limit of 1,
    // a point offset by 0.8 on both x and z is about 1.13 away and is rejected here.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.distance = distance;
    hit.mask = world.AreaMaskOf(ref);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
    // Clearing first means that each failure below leaves no corners and the status PathInvalid.
    path.ClearCorners();
    if (!IsFinite(sourcePosition) || !IsFinite(targetPosition)) {
        Debug::LogWarning("NavMesh.CalculatePath: ignored a point that is not a number");
        return false;
    }
    if (!Ready("CalculatePath")) return false;
    NavMeshWorld& world = NavMeshWorld::Get();
    const dtQueryFilter filter = world.Filter(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!world.FindNearest(sourcePosition, kEndpointExtents, filter, startRef, start) ||
        !world.FindNearest(targetPosition, kEndpointExtents, filter, endRef, end))
        return false;

    float startPt[3], endPt[3];
    ToDetour(start, startPt);
    ToDetour(end, endPt);
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    dtNavMeshQuery* query = world.query();
    if (dtStatusFailed(
            query->findPath(startRef, endRef, startPt, endPt, &filter, polys, &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return false;
    // When the goal is out of reach, Detour still succeeds with a path to the polygon nearest to
    // it, so the last polygon shows whether the path is complete.
    const bool complete = polys[polyCount - 1] == endRef;
    // Moves the end point onto the last polygon reached; otherwise the straight path would aim at
    // a point outside the corridor.
    if (!complete) query->closestPointOnPoly(polys[polyCount - 1], endPt, endPt, nullptr);

    float corners[kMaxPathCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query->findStraightPath(startPt, endPt, polys, polyCount, corners, nullptr, nullptr,
                                               &cornerCount, kMaxPathCorners)) ||
        cornerCount == 0)
        return false;
    // Corners are packed as three floats each, so corner 2 starts at index 6.
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(FromDetour(corners + i * 3));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask) {
    hit = {};
    if (!IsFinite(sourcePosition) || !IsFinite(targetPosition)) {
        Debug::LogWarning("NavMesh.Raycast: ignored a point that is not a number");
        return false;
    }
    // Filled in as blocked at the source, so the early returns below can report a stopped ray
    // without further work.
    hit.position = sourcePosition;
    hit.distance = 0;
    hit.hit = true;
    if (!Ready("Raycast")) return true;
    NavMeshWorld& world = NavMeshWorld::Get();
    const dtQueryFilter filter = world.Filter(areaMask);
    dtPolyRef startRef = 0;
    Vector3 start;
    if (!world.FindNearest(sourcePosition, kRayStartExtents, filter, startRef, start)) return true;

    float startPt[3], endPt[3];
    ToDetour(start, startPt);
    ToDetour(targetPosition, endPt);
    dtRaycastHit ray{};
    if (dtStatusFailed(world.query()->raycast(startRef, startPt, endPt, &filter, 0, &ray, 0))) return true;
    hit.mask = world.AreaMaskOf(startRef);
    // Detour sets t to FLT_MAX when the ray reaches its end without meeting a wall. The target is
    // then returned as given, not snapped to the mesh.
    if (ray.t == FLT_MAX) {
        hit.position = targetPosition;
        hit.distance = Vector3::Distance(start, targetPosition);
        hit.hit = false;
        return false;
    }
    // Otherwise t is the fraction of the way from the snapped start: from x = 0 to x = 10 with t =
    // 0.25 the wall is at x = 2.5. The distance is also measured from the snapped start.
    hit.position = Vector3::Lerp(start, targetPosition, ray.t);
    hit.normal = FromDetour(ray.hitNormal);
    hit.distance = Vector3::Distance(start, hit.position);
    return true;
}
