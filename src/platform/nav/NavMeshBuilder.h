#pragma once
// Turns world-space triangles into a tiled Detour mesh with Recast. Internal to the
// navigation module: content calls NavMesh::Build, which gathers the triangles.
#include <cstdint>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshWorld.h"

// Triangles in world space, each with the area it was given (an area index, or Blocker).
struct NavMeshGeometry {
    static constexpr int Blocker = -1;  // solid, never walkable, wins over ground it overlaps

    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<int> areas;       // one per triangle
    Bounds bounds;

    int triangleCount() const { return static_cast<int>(areas.size()); }
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area);
};

struct NavMeshBuildResult {
    DetourMeshPtr mesh;
    int polygons = 0;
    int tiles = 0;
};

class NavMeshBuilder {
  public:
    // False (with a log line) when nothing could be built; failed tiles are logged and left out.
    static bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                      NavMeshBuildResult& result);
};
