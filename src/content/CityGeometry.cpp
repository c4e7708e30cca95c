/*
 * Builds a ramp mesh by sweeping a side profile across the width and closing both ends with
 * panels, then turns a mesh into plain vertex and index lists for physics. The lists are copies,
 * so later edits to the Mesh do not reach a CollisionMesh made earlier.
 */
#include "content/CityGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

std::shared_ptr<Mesh> QuarterPipeMesh(float radius, float width, int segments) {
    segments = std::max(2, segments);
    const float hw = width * 0.5f, deck = 1.5f, back = radius * 0.5f + deck;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "QuarterPipe";
    // The profile in (z, y): the curve, then the deck's far edge and the foot of the back wall.
    std::vector<Vector2> profile;
    // With radius 2 the curve runs from z = -1, y = 0 to z = 1, y = 2, and the deck then reaches
    // back to z = 2.5.
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * Mathf::PI * 0.5f;
        profile.push_back({radius * std::sin(a) - radius * 0.5f, radius - radius * std::cos(a)});
    }
    profile.push_back({back, radius});
    profile.push_back({back, 0});
    auto add = [&](Vector3 v) {
        mesh->vertices.push_back(v);
        return static_cast<uint32_t>(mesh->vertices.size() - 1);
    };
    // Each strip adds its own four vertices, so recalculated normals are not blended across strips
    // and the deck keeps hard edges.
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vector2 p = profile[i], q = profile[i + 1];
        const uint32_t a = add({-hw, p.y, p.x}), b = add({hw, p.y, p.x}), c = add({hw, q.y, q.x}), d = add({-hw, q.y, q.x});
        mesh->triangles.insert(mesh->triangles.end(), {a, d, c, a, c, b});
    }
    // Side panels: fans from the foot of the back wall.
    for (float x : {-hw, hw}) {
        const uint32_t foot = add({x, 0, back});
        // Stops one edge early, because the last edge ends at the foot itself and its triangle
        // would have no area.
        for (size_t i = 0; i + 2 < profile.size(); ++i) {
            const uint32_t a = add({x, profile[i].y, profile[i].x}), b = add({x, profile[i + 1].y, profile[i + 1].x});
            // The winding is swapped between the two sides so that both panels face outwards.
            if (x < 0) mesh->triangles.insert(mesh->triangles.end(), {foot, a, b});
            else mesh->triangles.insert(mesh->triangles.end(), {foot, b, a});
        }
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->Apply();
    return mesh;
}

std::shared_ptr<const CollisionMesh> CollisionMeshOf(const Mesh& mesh) {
    auto out = std::make_shared<CollisionMesh>();
    out->vertices = mesh.vertices;
    out->indices = TriangleIndices(mesh);
    return out;
}

std::vector<int> TriangleIndices(const Mesh& mesh) {
    return std::vector<int>(mesh.triangles.begin(), mesh.triangles.end());
}
