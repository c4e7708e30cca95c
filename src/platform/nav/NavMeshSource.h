#pragma once
// Static geometry for the navigation mesh: a box or a triangle list in the object's own
// space, with an area name. Content puts one next to the colliders of walkable ground
// ("Walkable", "Road", ...) and of obstacles ("Not Walkable", which carves the ground away).
// Only read by NavMesh::Build; moving the object later changes nothing until the next build.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

struct NavMeshGeometry;

class NavMeshSource final : public Component {
    TT_COMPONENT(NavMeshSource)
    void ListFields(FieldTable& t) override;
    enum class Shape { Box, Triangles };

    Shape shape = Shape::Box;
    Vector3 center{};               // box centre, local
    Vector3 size{1, 1, 1};          // box size, local
    std::vector<Vector3> vertices;  // triangle list, local
    std::vector<int> triangles;     // three vertex indices per triangle
    std::string area = "Walkable";

    void SetBox(const Vector3& boxCenter, const Vector3& boxSize, std::string areaName = "Walkable");
    void SetTriangles(std::vector<Vector3> localVertices, std::vector<int> indices,
                      std::string areaName = "Walkable");

    // Adds this source's triangles in world space; false (with a log line) when the data is
    // broken, in which case nothing is added.
    bool AppendTo(NavMeshGeometry& geometry) const;

};
