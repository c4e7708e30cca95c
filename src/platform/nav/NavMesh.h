#pragma once
// The navigation mesh: built with Recast from the scene's NavMeshSource components,
// queried through Detour. One mesh for the whole process; Build replaces it, Clear drops it.
//
// Areas are a small fixed table ("Walkable" = 0, "Not Walkable" = 1, "Jump" = 2, "Road" = 3).
// Masks are bit masks of areas (1 << area); AllAreas accepts every area.
#include <string_view>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;  // the wall's normal (Raycast only)
    float distance = Mathf::Infinity;
    int mask = 0;  // area mask of the polygon at position
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

// Sized for a walking human.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;       // voxel width, metres
    float cellHeight = 0.1f;     // voxel height, metres; the mesh lies within half of it of the ground
    float agentRadius = 0.4f;    // walls and drops stay this far away (rounded up to whole cells)
    float agentHeight = 1.8f;    // least clearance under a ceiling
    float agentClimb = 0.4f;     // highest step
    float agentSlope = 45.0f;    // steepest walkable slope, degrees
    int tileSize = 128;          // voxels per tile side
    float minRegionArea = 2.0f;  // smaller islands are dropped, square metres
};

class NavMesh {
  public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;
    static constexpr int AreaCount = 4;

    // The area index for the name, or -1 when no area has that name.
    static int GetAreaFromName(std::string_view name);
    // The path cost factor of crossing one metre of the area (1 for plain ground).
    static float GetAreaCost(int area);

    // Rebuilds from every active, enabled NavMeshSource. Bad sources are logged and skipped.
    // With no usable source the mesh ends up empty and false is returned. Agents on the old
    // mesh are put on the new one and re-plan their paths.
    static bool Build(const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool isBuilt();
    static int polygonCount();
    static int tileCount();

    // The nearest point of the mesh within maxDistance (straight line) of source, on a polygon
    // whose area is in areaMask.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // Corners of the shortest path along the mesh. A destination that cannot be reached gives
    // a partial path to the nearest reachable point. False when no path could be made.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                              NavMeshPath& path);
    // Walks a ray along the surface; true when an edge of the mesh stops it before target
    // (hit says where). A source off the mesh counts as blocked at once.
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask);

  private:
    static void RelinkAgents();
};
