#pragma once
// A run-time triangle mesh. Arrays are public and edited in place; call Apply() after editing
// so the renderer uploads the new data (UploadVersion() moves). Triangles wind clockwise seen
// from the front, like everything else in our left-handed world.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

class Mesh {
public:
    Mesh();
    // A copy is a new mesh with its own id and GPU copy.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;    // empty or one per vertex
    std::vector<Vector4> tangents;   // empty or one per vertex; w = bitangent sign
    std::vector<Color32> colors;     // empty (white) or one per vertex
    std::vector<Vector2> uv;         // empty or one per vertex
    std::vector<uint32_t> triangles; // three indices per triangle
    Bounds bounds;                   // local space

    // Smooth normals from the triangles (each vertex averages the faces that use it, weighted by area).
    void RecalculateNormals();
    void RecalculateBounds();
    // Tangents from uvs and normals; needs both.
    void RecalculateTangents();
    // Drops everything and moves the version on.
    void Clear();

    // Meshes rebuilt every few frames (trails of skid marks, deformed parts) get a streaming buffer.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    // Marks the arrays for upload.
    void Apply() { ++version_; }
    uint32_t UploadVersion() const { return version_; }
    // Unique for the life of the process; GPU caches key on it.
    uint64_t id() const { return id_; }

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Every array the right length and every index inside the vertex range.
    bool IsValid(std::string* why = nullptr) const;

private:
    uint64_t id_;
    uint32_t version_ = 1;
    bool dynamic_ = false;
};
