/*
 * Builds primitive shapes, height grids and merged meshes. The shapes feed a MeshBuilder: Sheet
 * calls back for each grid vertex and joins the results into quads, Cap and FlatFace add flat
 * parts, and Triangle settles the winding from the vertex normals. Finish then derives tangents
 * and bounds and gives the mesh away, so it comes last and once per builder. Merge writes the
 * arrays itself, and Shared keeps one mesh per primitive type.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {

// Collects vertices and triangles; triangles are turned to wind clockwise seen from the side
// their vertex normals face, so every shape below only has to list its corners.
class MeshBuilder {
public:
    // Grows the three arrays together, so they stay one entry per vertex, which
    // RecalculateTangents needs. The normal must be in place before Triangle uses the vertex.
    uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        mesh_->vertices.push_back(p);
        mesh_->normals.push_back(n);
        mesh_->uv.push_back(uv);
        return static_cast<uint32_t>(mesh_->vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = mesh_->vertices;
        const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // The length of face is twice the area, so this drops areas below 5e-8. Where a sheet row
        // shrinks to a point, one triangle of each quad goes this way.
        if (face.sqrMagnitude() < 1e-14f) return;  // collapsed (a pole)
        const auto& n = mesh_->normals;
        // A face that points against the sum of its corner normals is listed the wrong way round;
        // swapping two corners turns it.
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        mesh_->triangles.insert(mesh_->triangles.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat polygon given as its corners in order around the edge (fan from the first).
    void FlatFace(std::initializer_list<Vector3> corners, std::initializer_list<Vector2> uvs) {
        // Room for three or four corners, with a uv for each.
        std::array<Vector3, 4> c{};
        int count = 0;
        for (Vector3 p : corners) c[count++] = p;
        // This normal comes from the corner order, so Triangle cannot correct a reversed list: the
        // whole face would point inward.
        const Vector3 n = Vector3::Cross(c[1] - c[0], c[2] - c[0]).normalized();
        std::array<uint32_t, 4> idx{};
        auto uv = uvs.begin();
        for (int i = 0; i < count; ++i) idx[i] = Vertex(c[i], n, *uv++);
        for (int i = 1; i + 1 < count; ++i) Triangle(idx[0], idx[i], idx[i + 1]);
    }
    // (rows + 1) x (cols + 1) vertices from point(row, col) joined into quads.
    template <class F>
    void Sheet(int rows, int cols, F point) {
        // point must add exactly one vertex per call, because the quads find their corners by
        // counting on from base.
        const uint32_t base = static_cast<uint32_t>(mesh_->vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) point(r, c);
        const uint32_t stride = static_cast<uint32_t>(cols + 1);
        for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r)
            for (uint32_t c = 0; c < static_cast<uint32_t>(cols); ++c) {
                const uint32_t i = base + r * stride + c;
                // With 3 columns the stride is 4, so row 1, column 1 of a sheet at base 0 joins 5,
                // 9, 10 and 6.
                Quad(i, i + stride, i + stride + 1, i + 1);
            }
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        mesh_->name = name;
        mesh_->RecalculateTangents();
        mesh_->RecalculateBounds();
        return std::move(mesh_);
    }
    Mesh& mesh() { return *mesh_; }

private:
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

Vector3 Ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A disc of the given radius at height y facing up (+1) or down (-1).
void Cap(MeshBuilder& b, float radius, float y, float facing, int segments) {
    const Vector3 n(0, facing, 0);
    const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = centre + 1;
    // One more vertex than segments: the last repeats the first position, so the final triangle
    // needs no wrap-around index.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        b.Vertex(Ring(a, radius, y), n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
        b.Triangle(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
}

float Fraction(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(Vector3 size) {
    MeshBuilder b;
    const Vector3 h = size * 0.5f;
    // Each face: outward normal and the direction that reads as "up" on it.
    const std::array<std::pair<Vector3, Vector3>, 6> faces = {{{Vector3::right(), Vector3::up()},
                                                                {Vector3::left(), Vector3::up()},
                                                                {Vector3::up(), Vector3::forward()},
                                                                {Vector3::down(), Vector3::back()},
                                                                {Vector3::forward(), Vector3::up()},
                                                                {Vector3::back(), Vector3::up()}}};
    for (const auto& [n, v] : faces) {
        // u, v and n are at right angles, so su and sv pick a corner of a cube that h scales to
        // size. Right face, size (2, 4, 6): u is (0, 0, 1), and corner(-1, 1) is (1, 1, -1) scaled
        // to (1, 2, -3).
        const Vector3 u = Vector3::Cross(n, v);
        auto corner = [&](float su, float sv) { return Vector3::Scale(n + u * su + v * sv, h); };
        b.FlatFace({corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    longitudeSegments = std::max(3, longitudeSegments);
    latitudeSegments = std::max(2, latitudeSegments);
    MeshBuilder b;
    b.Sheet(latitudeSegments, longitudeSegments, [&](int r, int c) {
        // theta runs from the top pole to the bottom one, phi around the y axis. The last column
        // repeats the first position with u = 1 instead of 0, so the texture does not run
        // backwards across the seam.
        const float theta = Mathf::PI * Fraction(r, latitudeSegments);
        const float phi = 2.0f * Mathf::PI * Fraction(c, longitudeSegments);
        const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        b.Vertex(n * radius, n, {Fraction(c, longitudeSegments), 1.0f - Fraction(r, latitudeSegments)});
    });
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments) {
    segments = std::max(3, segments);
    // Keeps half from going negative; at exactly 2 * radius the straight part collapses and a
    // sphere is left.
    height = std::max(height, 2.0f * radius);
    const float half = height * 0.5f - radius;  // half the straight part
    const int capRings = std::max(2, segments / 4);
    // Rings from the top pole to the bottom one; the equator ring appears twice (top and bottom of
    // the straight part).
    const int rings = 2 * capRings + 1;
    MeshBuilder b;
    b.Sheet(rings, segments, [&](int r, int c) {
        const bool top = r <= capRings;
        // r - 1 makes the bottom half repeat the equator angle. With 16 segments capRings is 4:
        // rows 4 and 5 both give 90 degrees, at +half and -half, and row 9 gives 180.
        const float theta = 0.5f * Mathf::PI * Fraction(top ? r : r - 1, capRings);
        const float phi = 2.0f * Mathf::PI * Fraction(c, segments);
        const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        const Vector3 p = n * radius + Vector3(0, top ? half : -half, 0);
        b.Vertex(p, n, {Fraction(c, segments), 0.5f + p.y / height});
    });
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    MeshBuilder b;
    b.Sheet(1, segments, [&](int r, int c) {
        const float a = 2.0f * Mathf::PI * Fraction(c, segments);
        b.Vertex(Ring(a, radius, r == 0 ? h : -h), Ring(a, 1.0f, 0.0f), {Fraction(c, segments), r == 0 ? 1.0f : 0.0f});
    });
    // Caps get their own rim vertices: side normals point outward and cap normals up or down,
    // which keeps the edge sharp.
    Cap(b, radius, h, 1.0f, segments);
    Cap(b, radius, -h, -1.0f, segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // Side normals lean up by the slope so the shading reads as a cone, not a pyramid.
    const float slant = std::sqrt(radius * radius + height * height);
    // Radius 3 and height 4 give a slant of 5, ny = 0.6 and nr = 0.8. A cone of no size gets level
    // normals instead of a division by zero.
    const float ny = slant > 0.0f ? radius / slant : 0.0f;
    const float nr = slant > 0.0f ? height / slant : 1.0f;
    MeshBuilder b;
    b.Sheet(1, segments, [&](int r, int c) {
        // Each tip vertex is turned half a segment, so its normal matches the middle of the face
        // below it: with 8 segments the first sits at 22.5 degrees, between base vertices at 0 and
        // 45.
        const float a = 2.0f * Mathf::PI * (Fraction(c, segments) + (r == 0 ? 0.5f / static_cast<float>(segments) : 0.0f));
        const Vector3 n = Ring(a, nr, ny);
        b.Vertex(r == 0 ? Vector3(0, h, 0) : Ring(a, radius, -h), n, {Fraction(c, segments), r == 0 ? 1.0f : 0.0f});
    });
    Cap(b, radius, -h, -1.0f, segments);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    MeshBuilder b;
    b.Sheet(subdivisions, subdivisions, [&](int r, int c) {
        const float u = Fraction(c, subdivisions), v = Fraction(r, subdivisions);
        b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
    });
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshFactory::Grid(int cellsX, int cellsZ, float cellSize,
                                        const std::function<float(float, float)>& heightAt) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    MeshBuilder b;
    // Centres the grid on the origin: 4 cells of size 2 run from x = -4 to 4.
    const float x0 = -0.5f * static_cast<float>(cellsX) * cellSize;
    const float z0 = -0.5f * static_cast<float>(cellsZ) * cellSize;
    b.Sheet(cellsZ, cellsX, [&](int r, int c) {
        const float x = x0 + static_cast<float>(c) * cellSize, z = z0 + static_cast<float>(r) * cellSize;
        // uv counts whole cells, so a repeating texture shows once per cell. Without heightAt the
        // grid is flat.
        b.Vertex({x, heightAt ? heightAt(x, z) : 0.0f, z}, Vector3::up(), {static_cast<float>(c), static_cast<float>(r)});
    });
    // Must come before Finish, which works the tangents out from the normals.
    if (heightAt) {
        // The up normals steered the winding; the real ones follow the terrain.
        b.mesh().RecalculateNormals();
    }
    return b.Finish("Grid");
}

std::shared_ptr<Mesh> MeshFactory::Wedge(Vector3 size) {
    const Vector3 h = size * 0.5f;
    const Vector3 fl(-h.x, -h.y, -h.z), fr(h.x, -h.y, -h.z);          // front bottom edge
    const Vector3 bl(-h.x, -h.y, h.z), br(h.x, -h.y, h.z);            // back bottom edge
    const Vector3 tl(-h.x, h.y, h.z), tr(h.x, h.y, h.z);              // back top edge
    MeshBuilder b;
    // Corners listed clockwise seen from outside.
    b.FlatFace({fl, tl, tr, fr}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});   // slope
    b.FlatFace({br, tr, tl, bl}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});   // back
    b.FlatFace({bl, fl, fr, br}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}});   // bottom
    b.FlatFace({bl, tl, fl}, {{1, 0}, {1, 1}, {0, 0}});               // left side
    b.FlatFace({fr, tr, br}, {{0, 0}, {1, 1}, {1, 0}});               // right side
    return b.Finish("Wedge");
}

std::shared_ptr<Mesh> MeshFactory::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return Box();
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Cone: return Cone();
        case PrimitiveType::Wedge: return Wedge();
    }
    return Box();
}

std::shared_ptr<Mesh> MeshFactory::Shared(PrimitiveType type) {
    // Indexed by the enum value, so a new primitive type needs another slot.
    static std::array<std::shared_ptr<Mesh>, 7> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = Create(type);
    // Callers asking for the same type get the same mesh, so an edit to it shows wherever it is
    // used.
    return slot;
}

std::shared_ptr<Mesh> MeshFactory::Merge(const std::vector<MeshMergePart>& parts) {
    auto out = std::make_shared<Mesh>();
    out->name = "Merged";
    for (const MeshMergePart& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        // Normals go through the inverse transpose so scaled parts still light correctly.
        const Matrix4x4 normalMatrix = part.transform.inverse().transpose();
        Color tint = part.color;
        // The glow travels in the vertex alpha, as what is missing from it: alpha 1 with glow 0.25
        // becomes 0.75.
        tint.a *= 1.0f - Mathf::Clamp01(part.glow);
        // The back side, when there is one, is a second copy of the vertices facing the other way.
        for (int side = 0; side < (part.twoSided ? 2 : 1); ++side) {
            const float facing = side == 0 ? 1.0f : -1.0f;
            // Adding first moves the part's indices to its place in the merged arrays: after a
            // part of 24 vertices, index 2 becomes 26.
            const uint32_t first = static_cast<uint32_t>(out->vertices.size());
            for (size_t i = 0; i < m.vertices.size(); ++i) {
                out->vertices.push_back(part.transform.MultiplyPoint3x4(m.vertices[i]));
                // Missing normals, uvs and colours are filled in, so the merged arrays match the
                // vertices in length whatever the parts carry.
                out->normals.push_back(i < m.normals.size() ? normalMatrix.MultiplyVector(m.normals[i]).normalized() * facing
                                                            : Vector3::up() * facing);
                out->uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2::zero());
                out->colors.push_back(Color32(i < m.colors.size() ? Color(m.colors[i]) * tint : tint));
            }
            // A mirroring matrix turns clockwise into counter-clockwise: swap two corners back,
            // and once more for the back side.
            const bool swapped = (part.transform.determinant() < 0.0f) != (side == 1);
            for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
                out->triangles.push_back(first + m.triangles[t]);
                out->triangles.push_back(first + m.triangles[t + (swapped ? 2 : 1)]);
                out->triangles.push_back(first + m.triangles[t + (swapped ? 1 : 2)]);
            }
        }
    }
    // Tangents are worked out afresh from the merged arrays; those of the parts are not carried
    // over.
    out->RecalculateTangents();
    out->RecalculateBounds();
    return out;
}
