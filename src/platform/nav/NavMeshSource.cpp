/*
 * Holds one piece of navigation geometry, a box or a triangle list in the object's local space,
 * and adds it to a build. The setters just store the shape; AppendTo checks it, moves it to world
 * space through the object's transform and hands the triangles over with their area. A broken
 * source is logged and skipped as a whole.
 */
#include "platform/nav/NavMeshSource.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshWorld.h"

namespace {
// Far enough for any city we make; beyond it a value is broken data, not level design.
constexpr float kMaxHorizontal = 50000.0f;
constexpr float kMaxVertical = 400.0f;

bool Usable(const Vector3& p) {
    return std::fabs(p.x) <= kMaxHorizontal && std::fabs(p.z) <= kMaxHorizontal &&
           std::fabs(p.y) <= kMaxVertical;
}  // false for NaN too

// Corner i of a unit box: bit 0 = +x, bit 1 = +y, bit 2 = +z.
constexpr int kBoxFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                 {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
}  // namespace

// Stores the values unchecked. Triangle data from an earlier SetTriangles stays but is not read
// while the shape is Box.
void NavMeshSource::SetBox(const Vector3& boxCenter, const Vector3& boxSize, std::string areaName) {
    shape = Shape::Box;
    center = boxCenter;
    size = boxSize;
    area = std::move(areaName);
}

// Every three indices form a triangle and point into localVertices; AppendTo checks both rules.
void NavMeshSource::SetTriangles(std::vector<Vector3> localVertices, std::vector<int> indices,
                                 std::string areaName) {
    shape = Shape::Triangles;
    vertices = std::move(localVertices);
    triangles = std::move(indices);
    area = std::move(areaName);
}

// All checks come before the first AddTriangle, so a false return leaves the geometry as it was.
bool NavMeshSource::AppendTo(NavMeshGeometry& geometry) const {
    const std::string who = "NavMeshSource on '" + gameObject()->name + "': ";
    int areaIndex = NavMesh::GetAreaFromName(area);
    if (areaIndex < 0) {
        Debug::LogError(who + "unknown area '" + area + "', built as Walkable");
        areaIndex = NavMesh::WalkableArea;
    }
    // Unwalkable sources are still built, as solid that cuts into the ground they overlap, rather
    // than being left out.
    const int buildArea = areaIndex == NavMesh::NotWalkableArea ? NavMeshGeometry::Blocker : areaIndex;

    std::vector<Vector3> world;
    std::vector<int> tris;
    if (shape == Shape::Box) {
        // A size of zero is allowed: the box is then flat, and its sides without area never become
        // walkable.
        if (!IsFinite(center) || !IsFinite(size) || size.x < 0 || size.y < 0 || size.z < 0) {
            Debug::LogError(who + "the box has a broken centre or size; skipped");
            return false;
        }
        for (int i = 0; i < 8; ++i) {
            // For i = 6 the bits give (-0.5, 0.5, 0.5); a box of size (4, 2, 6) at the origin puts
            // that corner at (-2, 1, 3).
            const Vector3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            world.push_back(transform()->TransformPoint(center + Vector3::Scale(corner, size)));
        }
        // Splits each four-cornered face along a diagonal: {0, 2, 6, 4} becomes 0, 2, 6 and 0, 6,
        // 4, making 12 triangles in all.
        for (const auto& f : kBoxFaces) tris.insert(tris.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    } else {
        if (triangles.size() % 3 != 0) {
            Debug::LogError(who + "the triangle list is not a whole number of triangles; skipped");
            return false;
        }
        // The final loop indexes world without checks, and world has one entry per vertex, so a
        // bad index has to be caught here.
        for (int index : triangles)
            if (index < 0 || index >= static_cast<int>(vertices.size())) {
                Debug::LogError(who + "a triangle refers to vertex " + std::to_string(index) + " of " +
                                std::to_string(vertices.size()) + "; skipped");
                return false;
            }
        for (const Vector3& v : vertices) world.push_back(transform()->TransformPoint(v));
        tris = triangles;
    }
    // Tested after the transform, so the object's position and scale count too. One bad vertex
    // rejects the source, even if no triangle uses it.
    for (const Vector3& p : world)
        if (!Usable(p)) {
            Debug::LogError(who + "a vertex lies at " + p.ToString() +
                            ", outside the buildable world; skipped");
            return false;
        }
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
        geometry.AddTriangle(world[tris[t]], world[tris[t + 1]], world[tris[t + 2]], buildArea);
    return true;
}

// Shows counts instead of the full vertex and index lists, but lists the data of both shapes as
// copied, whichever is in use.
void NavMeshSource::ListFields(FieldTable& t) {
    Component::ListFields(t);
    t.Show([this](Fields& out) {
        out["shape"] = shape == Shape::Box ? "Box" : "Triangles";
        if (shape == Shape::Box) {
        out["center"] = center;
        out["size"] = size;
        }
        else {
        out["vertexCount"] = vertices.size();
        out["triangleCount"] = triangles.size() / 3;
        }
        out["area"] = area;
    });
    t.Copied(shape);
    t.Copied(center);
    t.Copied(size);
    t.Copied(vertices);
    t.Copied(triangles);
    t.Copied(area);
}
