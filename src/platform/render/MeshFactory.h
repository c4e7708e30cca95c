#pragma once
// Procedural meshes. Every shape is centred on its local origin (the plane and grid lie on y = 0)
// and comes with normals, tangents, uvs and bounds. Shared() hands out one cached unit mesh per
// shape so thousands of renderers can share it and draw instanced; do not edit a shared mesh.
// Round shapes default to a low-poly count (12 sides): the city's look, and a cheap frame when a
// software GL driver does the geometry work on the game's thread.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Cone, Wedge };

// One piece of a static batch: a mesh placed by a matrix, tinted into the vertex colours.
struct MeshMergePart {
    const Mesh* mesh = nullptr;
    Matrix4x4 transform;
    Color32 color = Color32(255, 255, 255, 255);
    // 0..1, how much the part shines in its own colour when drawn opaque (kept in the vertex
    // alpha), so a lamp head needs no material of its own.
    float glow = 0.0f;
    bool twoSided = false;  // seen from both sides: the faces are added a second time, turned round
};

class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitudeSegments = 12, int latitudeSegments = 8);
    // height is the full length, caps included (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
    // Apex up (+y), base down.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
    // Facing +y, uvs 0..1 across the whole plane.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    // cellsX by cellsZ cells on y = 0 (or heightAt(x, z)), uvs in cell units so a repeating
    // texture tiles once per cell.
    static std::shared_ptr<Mesh> Grid(int cellsX, int cellsZ, float cellSize,
                                      const std::function<float(float, float)>& heightAt = {});
    // A ramp: flat bottom, rising along +z to the full height at the back.
    static std::shared_ptr<Mesh> Wedge(Vector3 size = Vector3::one());
    static std::shared_ptr<Mesh> Create(PrimitiveType type);

    // One cached mesh per shape, default size (unit box, 0.5-radius sphere...).
    static std::shared_ptr<Mesh> Shared(PrimitiveType type);

    // Static batching: one mesh holding every part moved into the batch's space. Parts without
    // vertex colours take the part colour; parts with them are tinted by it.
    static std::shared_ptr<Mesh> Merge(const std::vector<MeshMergePart>& parts);
};
