/*
 * Checks the geometry that MeshFactory builds and the rules Mesh keeps about itself, by reading
 * the vertex arrays directly without an engine fixture. A table of shapes drives one parameterized
 * test, and later tests build a grid, two merged meshes and small hand-written ones. The winding
 * checks share one sum: the cross product of the edges from a triangle's first corner to its
 * second and third gives the face direction, which must agree with the stored normals. In this
 * coordinate system that vector points at a viewer who sees the corners run clockwise.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/render/MeshFactory.h"

namespace {

struct ShapeCase {
    const char* name;
    PrimitiveType type;
    Vector3 size;  // expected bounds size of the shared mesh
};

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every triangle must wind clockwise seen from the side its normals face (the renderer culls the
// other side), and for these convex shapes that side must face away from the centre.
TEST_P(PrimitiveShapes, AreValidClosedOutwardAndSized) {
    const ShapeCase& c = GetParam();
    const auto mesh = MeshFactory::Create(c.type);
    std::string why;
    ASSERT_TRUE(mesh->IsValid(&why)) << why;
    // An empty mesh would pass the loops below without checking anything, so the test stops here.
    ASSERT_GT(mesh->triangleCount(), 0);
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->tangents.size(), mesh->vertices.size());
    EXPECT_TRUE(Vector3::Approximately(mesh->bounds.size(), c.size, 1e-4f)) << mesh->bounds.size().ToString();
    EXPECT_TRUE(Vector3::Approximately(mesh->bounds.center, Vector3::zero(), 1e-4f));

    const auto& v = mesh->vertices;
    const auto& n = mesh->normals;
    for (int t = 0; t < mesh->triangleCount(); ++t) {
        const uint32_t a = mesh->triangles[t * 3], b = mesh->triangles[t * 3 + 1], d = mesh->triangles[t * 3 + 2];
        // The length of this vector is twice the triangle's area, so a collapsed triangle gives
        // zero and fails the strict comparison below.
        const Vector3 face = Vector3::Cross(v[b] - v[a], v[d] - v[a]);
        // Summing the three corner normals gives a fair direction for curved shapes too, where no
        // single corner normal need match the flat face.
        ASSERT_GT(Vector3::Dot(face, n[a] + n[b] + n[d]), 0.0f) << c.name << " triangle " << t << " winds the wrong way";
        const Vector3 centroid = (v[a] + v[b] + v[d]) / 3.0f;
        // The plane has no inside; every other shape's faces look away from the middle.
        if (c.type != PrimitiveType::Plane) {
            // The bounds are expected to be centred on the origin, so the centroid doubles as the
            // direction outwards. The small allowance admits a face whose plane passes through the
            // middle, where the exact product is 0.
            ASSERT_GT(Vector3::Dot(face, centroid), -1e-6f) << c.name << " triangle " << t << " faces inwards";
        }
    }
    for (const Vector3& normal : n) EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
}

// A new shape needs a row here to be checked. The last argument turns each name into the test's
// suffix, so names must be unique and hold only characters that gtest accepts.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveShapes,
                         ::testing::Values(ShapeCase{"Box", PrimitiveType::Box, {1, 1, 1}},
                                           ShapeCase{"Sphere", PrimitiveType::Sphere, {1, 1, 1}},
                                           ShapeCase{"Capsule", PrimitiveType::Capsule, {1, 2, 1}},
                                           ShapeCase{"Cylinder", PrimitiveType::Cylinder, {1, 2, 1}},
                                           ShapeCase{"Cone", PrimitiveType::Cone, {1, 1, 1}},
                                           ShapeCase{"Wedge", PrimitiveType::Wedge, {1, 1, 1}},
                                           ShapeCase{"Plane", PrimitiveType::Plane, {10, 0, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFactory, SharedMeshIsOneInstancePerShape) {
    // Comparing pointers proves identity, not just equal content; the draw list tests recognise a
    // batch's shape by this same pointer.
    EXPECT_EQ(MeshFactory::Shared(PrimitiveType::Box).get(), MeshFactory::Shared(PrimitiveType::Box).get());
    EXPECT_NE(MeshFactory::Shared(PrimitiveType::Box).get(), MeshFactory::Shared(PrimitiveType::Sphere).get());
}

TEST(MeshFactory, GridFollowsTheHeightFunctionWithUpwardNormals) {
    // 4 by 2 cells of size 2 give 5 by 3 corners and an 8 by 4 footprint; the height climbs 0.25 *
    // 8 = 2 across it.
    const auto grid = MeshFactory::Grid(4, 2, 2.0f, [](float x, float) { return 0.25f * x; });
    EXPECT_EQ(grid->vertexCount(), 5 * 3);
    EXPECT_EQ(grid->triangleCount(), 4 * 2 * 2);
    EXPECT_TRUE(Vector3::Approximately(grid->bounds.size(), {8, 2, 4}, 1e-4f));
    // A slope rising along +x: normals lean back towards -x and still point up.
    for (const Vector3& n : grid->normals) {
        // The exact normal of this slope is (-0.25, 1, 0) normalized, about (-0.24, 0.97, 0),
        // which leaves room on both limits.
        EXPECT_GT(n.y, 0.9f);
        EXPECT_LT(n.x, -0.1f);
    }
    // uvs count cells, so a repeating texture tiles once per cell.
    EXPECT_EQ(grid->uv.back(), Vector2(4, 2));
}

TEST(MeshFactory, MergeMovesTintsAndKeepsMirroredPartsFacingOut) {
    const auto box = MeshFactory::Box();
    std::vector<MeshMergePart> parts = {
        {box.get(), Matrix4x4::Translate({10, 0, 0}), Color32(255, 0, 0, 255)},
        // Mirrored in x: without fixing the winding its faces would point inwards.
        {box.get(), Matrix4x4::TRS({-10, 0, 0}, Quaternion::identity(), {-2, 1, 1}), Color32(0, 255, 0, 255)},
    };
    const auto merged = MeshFactory::Merge(parts);
    ASSERT_TRUE(merged->IsValid());
    EXPECT_EQ(merged->vertexCount(), 2 * box->vertexCount());
    EXPECT_EQ(merged->triangleCount(), 2 * box->triangleCount());
    // The mirrored box is 2 wide around x = -10, so it reaches -11; the plain one is 1 wide around
    // x = 10 and ends at 10.5.
    EXPECT_TRUE(Vector3::Approximately(merged->bounds.min(), {-11, -0.5f, -0.5f}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(merged->bounds.max(), {10.5f, 0.5f, 0.5f}, 1e-4f));
    EXPECT_EQ(merged->colors.front(), Color32(255, 0, 0, 255));
    EXPECT_EQ(merged->colors.back(), Color32(0, 255, 0, 255));
    const auto& v = merged->vertices;
    for (int t = 0; t < merged->triangleCount(); ++t) {
        const uint32_t a = merged->triangles[t * 3], b = merged->triangles[t * 3 + 1], c = merged->triangles[t * 3 + 2];
        // The parts lie far apart on either side of x = 0, so the sign of one corner tells which
        // box the triangle came from.
        const Vector3 centre = v[a].x > 0 ? Vector3(10, 0, 0) : Vector3(-10, 0, 0);
        const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        ASSERT_GT(Vector3::Dot(face, (v[a] + v[b] + v[c]) / 3.0f - centre), 0.0f) << "triangle " << t;
        ASSERT_GT(Vector3::Dot(face, merged->normals[a]), 0.0f) << "triangle " << t;
    }
}

TEST(MeshFactory, MergeKeepsGlowInTheAlphaAndTurnsTwoSidedPartsRound) {
    const auto box = MeshFactory::Box();
    const auto plane = MeshFactory::Plane();
    std::vector<MeshMergePart> parts = {
        {box.get(), Matrix4x4::identity(), Color32(255, 200, 100, 255), 1.0f},
        {box.get(), Matrix4x4::Translate({3, 0, 0}), Color32(255, 200, 100, 255), 0.5f},
        {plane.get(), Matrix4x4::Translate({0, 5, 0}), Color32(10, 20, 30, 255), 0.0f, true},
    };
    const auto merged = MeshFactory::Merge(parts);
    ASSERT_TRUE(merged->IsValid());
    const int boxVerts = box->vertexCount(), planeVerts = plane->vertexCount();
    ASSERT_EQ(merged->vertexCount(), 2 * boxVerts + 2 * planeVerts);
    EXPECT_EQ(merged->triangleCount(), 2 * box->triangleCount() + 2 * plane->triangleCount());
    EXPECT_EQ(merged->colors[0], Color32(255, 200, 100, 0)) << "full glow";
    // Alpha falls as glow rises: glow 1 gives 0, glow 0.5 gives 127.5, expected as 128, and glow 0
    // leaves 255.
    EXPECT_EQ(merged->colors[static_cast<size_t>(boxVerts)].a, 128) << "half glow";
    EXPECT_EQ(merged->colors.back(), Color32(10, 20, 30, 255));
    // The plane's second copy faces down, and every triangle winds the way its normals face.
    const size_t front = static_cast<size_t>(2 * boxVerts), back = front + static_cast<size_t>(planeVerts);
    EXPECT_TRUE(Vector3::Approximately(merged->normals[front], Vector3::up(), 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(merged->normals[back], Vector3::down(), 1e-4f));
    const auto& v = merged->vertices;
    for (int t = 0; t < merged->triangleCount(); ++t) {
        const uint32_t a = merged->triangles[t * 3], b = merged->triangles[t * 3 + 1], c = merged->triangles[t * 3 + 2];
        ASSERT_GT(Vector3::Dot(Vector3::Cross(v[b] - v[a], v[c] - v[a]), merged->normals[a]), 0.0f) << "triangle " << t;
    }
}

TEST(Mesh, RecalculateNormalsAndBoundsFromTriangles) {
    Mesh m;
    // A quad on y = 0, clockwise seen from above.
    m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    // Both triangles share the diagonal from 0 to 2. For the first, (0,0,1) cross (1,0,1) is
    // (0,1,0), hence the upward normals expected below.
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.RecalculateNormals();
    m.RecalculateBounds();
    for (const Vector3& n : m.normals) EXPECT_TRUE(Vector3::Approximately(n, Vector3::up()));
    EXPECT_TRUE(Vector3::Approximately(m.bounds.center, {0.5f, 0, 0.5f}));
    const uint32_t before = m.UploadVersion();
    m.Apply();
    EXPECT_GT(m.UploadVersion(), before);
}

TEST(Mesh, IsValidNamesTheFault) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow the indices 0 to 2, so 3 is the first bad one.
    m.triangles = {0, 1, 3};
    std::string why;
    EXPECT_FALSE(m.IsValid(&why));
    EXPECT_NE(why.find("out of range"), std::string::npos);
    m.triangles = {0, 1, 2};
    // One colour for three vertices is a mismatch, while the empty list further down is accepted:
    // colours are optional, but must cover every vertex when present.
    m.colors = {Color32()};
    EXPECT_FALSE(m.IsValid(&why));
    EXPECT_NE(why.find("colors"), std::string::npos);
    m.colors.clear();
    EXPECT_TRUE(m.IsValid());
}

TEST(Mesh, CopiesAreSeparateGpuObjects) {
    const auto box = MeshFactory::Box();
    // A copy takes the geometry but gets an id of its own, so the two can be told apart.
    Mesh copy = *box;
    EXPECT_NE(copy.id(), box->id());
    EXPECT_EQ(copy.vertexCount(), box->vertexCount());
}

}  // namespace
