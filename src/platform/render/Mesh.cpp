/*
 * Derives normals, tangents and bounds from a mesh's arrays, checks those arrays, and manages the
 * id and version that uploads depend on. Normals must be ready before RecalculateTangents, which
 * reads them. The Recalculate methods leave the version alone, so Apply must follow them on a mesh
 * that is already uploaded; assignment and Clear call it themselves.
 */
#include "platform/render/Mesh.h"

#include <atomic>

#include "platform/math/Mathf.h"

namespace {
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// version_ is not copied: it starts at 1 again, which works because the new id has no upload yet.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      tangents(other.tangents),
      colors(other.colors),
      uv(other.uv),
      triangles(other.triangles),
      bounds(other.bounds),
      id_(NextMeshId()),
      dynamic_(other.dynamic_) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    tangents = other.tangents;
    colors = other.colors;
    uv = other.uv;
    triangles = other.triangles;
    bounds = other.bounds;
    dynamic_ = other.dynamic_;
    // The id stays, so only a new version tells the renderer that the data under it changed.
    Apply();
    return *this;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    const size_t n = vertices.size();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // A triangle with a bad index is skipped whole, before it can read outside the arrays.
        if (a >= n || b >= n || c >= n) continue;
        // Clockwise from the front: the cross product points out of the front face; its length is
        // twice the area, which gives the area weighting for free.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& v : normals) v = v.normalized();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateTangents() {
    const size_t n = vertices.size();
    // Without a normal and a uv for each vertex, old tangents are dropped rather than left stale.
    if (normals.size() != n || uv.size() != n) {
        tangents.clear();
        return;
    }
    std::vector<Vector3> tan(n, Vector3::zero()), bitan(n, Vector3::zero());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        const Vector3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
        const Vector2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
        const float det = d1.x * d2.y - d2.x * d1.y;
        // A triangle with no area in uv space has no u direction, and dividing by its det would
        // blow up.
        if (Mathf::Abs(det) < 1e-12f) continue;
        const float r = 1.0f / det;
        // Solves the two edges for the directions in which u and v grow. With d1 = (2, 0) and d2 =
        // (0, 1), det is 2 and sdir is e1 / 2: one unit of u covers half of e1.
        const Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
        const Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
        for (uint32_t i : {a, b, c}) {
            tan[i] += sdir;
            bitan[i] += tdir;
        }
    }
    tangents.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& nn = normals[i];
        // Removes the part along the normal, so the tangent lies in the surface.
        Vector3 t = (tan[i] - nn * Vector3::Dot(nn, tan[i])).normalized();
        // No usable uv direction: take one at right angles to the normal, and plain right when the
        // normal itself points along up.
        if (t == Vector3::zero()) t = Vector3::Cross(nn, Vector3::up()).normalized();
        if (t == Vector3::zero()) t = Vector3::right();
        // Mirrored uvs make the real bitangent oppose Cross(nn, t); w = -1 records that.
        const float w = Vector3::Dot(Vector3::Cross(nn, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = Vector4(t, w);
    }
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    bounds = Bounds();
    Apply();
}

bool Mesh::IsValid(std::string* why) const {
    const size_t n = vertices.size();
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    if (!normals.empty() && normals.size() != n) return fail("normals length differs from vertices");
    if (!tangents.empty() && tangents.size() != n) return fail("tangents length differs from vertices");
    if (!colors.empty() && colors.size() != n) return fail("colors length differs from vertices");
    if (!uv.empty() && uv.size() != n) return fail("uv length differs from vertices");
    if (triangles.size() % 3 != 0) return fail("triangle index count is not a multiple of 3");
    for (uint32_t i : triangles)
        if (i >= n) return fail("triangle index " + std::to_string(i) + " out of range");
    return true;
}
