/*
 * Builds meshes from simple boxes and triangle lists and checks what the static NavMesh queries
 * answer. A test that needs a mesh places its sources first, then calls NavMesh::Build, then
 * queries, since a query sees the mesh of the last build and not later changes to the scene.
 * Expected positions lie a little inside the ground's edges because the mesh is pulled back by the
 * agent radius. SamplePosition and CalculatePath return false on failure, while Raycast returns
 * true when something stops it.
 */
#include <cmath>

#include "NavTestScene.h"

namespace {
// Where the segment a-b crosses the plane z = 0, as x (NaN when it does not cross).
float CrossingX(Vector3 a, Vector3 b) {
    // A z of 0 counts as the positive side. Past this line the signs differ, so a.z - b.z cannot
    // be 0. Example: a = (9, 0, -1) and b = (12, 0, 2) give t = 1/3 and x = 10.
    if ((a.z < 0) == (b.z < 0)) return NAN;
    const float t = a.z / (a.z - b.z);
    return a.x + (b.x - a.x) * t;
}

// Adds up the straight pieces between neighbouring corners, so a path with no corner or just one
// has length 0.
float Length(const NavMeshPath& path) {
    float total = 0;
    for (size_t i = 1; i < path.corners.size(); ++i)
        total += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    return total;
}
}  // namespace

TEST(NavMeshAreas, NamesMapToFixedIndices) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    EXPECT_EQ(NavMesh::GetAreaFromName("Road"), 3);
    EXPECT_EQ(NavMesh::GetAreaFromName("walkable"), -1);
    EXPECT_EQ(NavMesh::GetAreaFromName(""), -1);
}

// One query for the parameterised test: a point, how far to search from it, and whether the mesh
// is within reach. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct SampleCase {
    const char* name;
    Vector3 source;
    float maxDistance;
    bool found;
};

// Joins the mesh fixture with the parameter source that TEST_P needs; the scene is built again for
// each case.
class SamplePositionCases : public NavTest, public ::testing::WithParamInterface<SampleCase> {};

// 30 x 30 m of ground with a 10 x 10 m hole in the middle, and a block standing at (10, 10).
TEST_P(SamplePositionCases, FindsTheNearestWalkablePointOrNothing) {
    // Two full strips cover z from -15 to -5 and from 5 to 15; the next two fill in beside the
    // hole, which stays open for |x| and |z| below 5.
    Ground(0, -10, 30, 10);
    Ground(0, 10, 30, 10);
    Ground(-10, 0, 10, 10);
    Ground(10, 0, 10, 10);
    Obstacle(10, 10, 4, 4);
    ASSERT_TRUE(NavMesh::Build());

    const SampleCase& c = GetParam();
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, NavMesh::AllAreas), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) return;
    EXPECT_NEAR(hit.position.y, 0.0f, 0.06f);  // within half a cell of the ground
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-4f);
    EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea);
    // The point found is itself on the mesh: sampling there finds it again.
    NavMeshHit again;
    ASSERT_TRUE(NavMesh::SamplePosition(hit.position, again, 0.05f, NavMesh::AllAreas));
    EXPECT_TRUE(Vector3::Approximately(again.position, hit.position, 0.05f));
}

INSTANTIATE_TEST_SUITE_P(
    Layout, SamplePositionCases,
    ::testing::Values(SampleCase{"AboveTheGround", {-10, 1, -10}, 2, true},
                      SampleCase{"OverTheHole", {0, 0, 0}, 2, false},
                      // The edge of the hole, pulled back by the agent radius, is about 5.4 m away.
                      SampleCase{"OverTheHoleWithReach", {0, 0, 0}, 7, true},
                      SampleCase{"OnTheBlock", {10, 2, 10}, 1.5f, false},
                      SampleCase{"FarOutside", {100, 0, 100}, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The radius (0.4 m) rounds up to whole 0.3 m cells.
TEST_F(NavTest, HoleEdgeIsKeptAboutOneAgentRadiusAway) {
    Ground(0, -10, 30, 10);
    Ground(0, 10, 30, 10);
    Ground(-10, 0, 10, 10);
    Ground(10, 0, 10, 10);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 7, NavMesh::AllAreas));
    // 0.4 / 0.3 = 1.33 becomes 2 cells, 0.6 m. With the hole's edge 5 m away that gives about 5.6,
    // and the window from 5.3 to 5.7 leaves room for the cell size.
    EXPECT_GT(hit.distance, 5.3f);
    EXPECT_LT(hit.distance, 5.7f);
}

TEST_F(NavTest, AreaMaskSelectsPolygons) {
    Ground(0, 0, 40, 40);
    Ground(0, 0, 6, 40, "Road");  // a road along z, on the same surface
    ASSERT_TRUE(NavMesh::Build());

    NavMeshHit hit;
    // The nearest walkable ground is 3 m away at the road's edge, beyond the reach of 1 m.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0.5f, 0}, hit, 1, Mask("Walkable")));
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0.5f, 0}, hit, 1, Mask("Road")));
    EXPECT_EQ(hit.mask, Mask("Road"));
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0.5f, 0}, hit, 1, Mask("Walkable") | Mask("Road")));
    // The mask in the hit names the area that was found, not the areas asked for.
    EXPECT_EQ(hit.mask, Mask("Road"));
    ASSERT_TRUE(NavMesh::SamplePosition({10, 0.5f, 0}, hit, 1, Mask("Walkable")));
    EXPECT_EQ(hit.mask, Mask("Walkable"));
    EXPECT_FALSE(NavMesh::SamplePosition({10, 0.5f, 0}, hit, 1, 0));

    // Without the road, the two sides of the street are not connected.
    NavMeshPath path;
    // A partial path still returns true, so callers must look at the status to know whether the
    // goal is reached.
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, Mask("Walkable"), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, -2.5f);
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavTest, UnbuiltMeshAnswersFalseAndWarnsOnce) {
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 0}, hit, 10, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(NavMesh::isBuilt());
    EXPECT_EQ(log.Count("no navigation mesh has been built"), 1);
}

TEST_F(NavTest, NotANumberQueriesAreLoggedAndIgnored) {
    Ground(0, 0, 20, 20);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({NAN, 0, 0}, hit, 5, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, NAN, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, -1, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {INFINITY, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_FALSE(NavMesh::Raycast({0, NAN, 0}, {1, 0, 0}, hit, NavMesh::AllAreas));
    // Each of the five bad queries is logged, the one with the negative distance among them.
    EXPECT_EQ(log.Count("not a number"), 5);
    // A huge search box is fine and the mesh still answers.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 1e30f, 0}, hit, INFINITY, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0.2f, 3}, hit, 1, NavMesh::AllAreas));
}

TEST_F(NavTest, BrokenSourcesAreSkippedAndTheRestBuilds) {
    Ground(0, 0, 20, 20);
    Box("NaN", {-30, 0, 0}, {5, 1, 5}, "Walkable")->GetComponent<NavMeshSource>()->center = {NAN, 0, 0};
    Box("NaNTransform", {NAN, 0, 0}, {5, 1, 5}, "Walkable");
    Box("Negative", {30, 0, 0}, {-5, 1, 5}, "Walkable");
    Box("FarAway", {1e7f, 0, 0}, {5, 1, 5}, "Walkable");
    // An unknown area name is no reason to skip a source: the ground is built as Walkable and must
    // be found below.
    auto* misspelt = Ground(40, 0, 10, 10, "Walkabel");
    auto* badIndex = GameObject::Create("BadIndex")->AddComponent<NavMeshSource>();
    badIndex->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
    auto* ragged = GameObject::Create("Ragged")->AddComponent<NavMeshSource>();
    ragged->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1});

    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(log.Contains("'NaN': the box has a broken centre or size"));
    EXPECT_TRUE(log.Contains("'Negative': the box has a broken centre or size"));
    EXPECT_TRUE(log.Contains("'FarAway': a vertex lies at"));
    EXPECT_TRUE(log.Contains("'NaNTransform': a vertex lies at"));
    EXPECT_TRUE(log.Contains("'BadIndex': a triangle refers to vertex 3 of 3"));
    EXPECT_TRUE(log.Contains("'Ragged': the triangle list is not a whole number"));
    EXPECT_TRUE(log.Contains("unknown area 'Walkabel', built as Walkable"));
    // NaN, NaNTransform, Negative, FarAway, BadIndex and Ragged make six; the misspelt area is not
    // counted.
    EXPECT_TRUE(log.Contains("(6 skipped)"));

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition(misspelt->transform()->position(), hit, 0.5f, Mask("Walkable")));
    EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, hit, 2, NavMesh::AllAreas));
}

TEST_F(NavTest, BuildUsesOnlyActiveEnabledSourcesAndFailsEmpty) {
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(log.Contains("nothing walkable was built"));

    Ground(0, 0, 20, 20);
    // Switched off in two ways, here the object and next the component; both must be left out,
    // which leaves one source.
    Ground(50, 0, 20, 20)->SetActive(false);
    Ground(100, 0, 20, 20)->GetComponent<NavMeshSource>()->SetEnabled(false);
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(log.Contains("NavMesh built from 1 sources"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({50, 0, 0}, hit, 1, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({100, 0, 0}, hit, 1, NavMesh::AllAreas));
    EXPECT_GT(NavMesh::polygonCount(), 0);

    // Out-of-range settings build nothing and leave the mesh empty, not half-made.
    NavMeshBuildSettings broken;
    broken.cellSize = NAN;
    EXPECT_FALSE(NavMesh::Build(broken));
    // The good mesh from before is gone as well, so a failed build does not keep the old one.
    EXPECT_FALSE(NavMesh::isBuilt());
}

TEST_F(NavTest, PathGoesAroundAnObstacle) {
    GroundWithWall();
    ASSERT_TRUE(NavMesh::Build());
    NavMeshPath path;
    const Vector3 from{0, 0, -5}, to{0, 0, 5};
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_TRUE(Vector3::Approximately(path.corners.front(), from, 0.2f));
    EXPECT_TRUE(Vector3::Approximately(path.corners.back(), to, 0.2f));
    // Around an end of the wall, hugging it: longer than 2 * sqrt(10² + 5²), crossing z = 0 beyond it.
    EXPECT_GT(Length(path), 22.3f);
    // The path keeps about 0.6 m from the wall: two legs of 11.3 m to (10.6, ±1.1) and 2.2 m along
    // the end make 24.8 m.
    EXPECT_LT(Length(path), 25.5f);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const float x = CrossingX(path.corners[i - 1], path.corners[i]);
        // NaN means this piece stays on one side of the wall's middle line. A piece that crosses
        // must do so beyond the wall's end at 10 m, with the agent radius added.
        if (!std::isnan(x)) {
            EXPECT_GT(std::fabs(x), 10.3f);
        }
    }
}

TEST_F(NavTest, PathToUnreachableGroundIsPartialAndFromNowhereFails) {
    Ground(0, 0, 20, 20);
    Ground(40, 0, 10, 10);  // an island
    ASSERT_TRUE(NavMesh::Build());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {40, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The ground ends at x = 10, and 10 - 0.6 = 9.4 after the radius in whole cells.
    EXPECT_NEAR(path.corners.back().x, 9.4f, 0.3f);  // the near edge of the reachable ground

    // The start is far off the mesh, so there is no path at all. The same path object held corners
    // from the query before and must come back empty.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 100}, {0, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavTest, TilesJoinIntoOneMesh) {
    Ground(0, 0, 200, 200);  // several tiles each way
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_GE(NavMesh::tileCount(), 16);
    NavMeshPath path;
    const Vector3 from{-95, 0, -90}, to{95, 0, 70};
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Open ground: a straight line across every tile seam.
    EXPECT_NEAR(Length(path), Vector3::Distance(from, to), 0.01f);
}

TEST_F(NavTest, RebuildFollowsTheSources) {
    Ground(0, 0, 40, 40);
    GameObject* block = Obstacle(0, 0, 6, 6);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, NavMesh::AllAreas));
    const int before = NavMesh::polygonCount();

    block->transform()->SetPosition({12, 1, 12});
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, NavMesh::AllAreas));  // only a build moves it
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({12, 0, 12}, hit, 2, NavMesh::AllAreas));

    // The same scene gives the same mesh and the same paths every time.
    block->transform()->SetPosition({0, 1, 0});
    NavMeshPath first, second;
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_EQ(NavMesh::polygonCount(), before);
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, -15}, {15, 0, 15}, NavMesh::AllAreas, first));
    ASSERT_TRUE(NavMesh::Build());
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, -15}, {15, 0, 15}, NavMesh::AllAreas, second));
    ASSERT_EQ(first.corners.size(), second.corners.size());
    for (size_t i = 0; i < first.corners.size(); ++i) EXPECT_EQ(first.corners[i], second.corners[i]);

    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::isBuilt());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, NavMesh::AllAreas));
}

TEST_F(NavTest, RotatedAndScaledSourcesAndTriangleLists) {
    // A ramp made of two triangles, rising 3 m over 10 m (17 degrees), and a steep one (63 degrees).
    auto* ramp = GameObject::Create("Ramp")->AddComponent<NavMeshSource>();
    ramp->SetTriangles({{0, 0, 0}, {0, 3, 10}, {5, 3, 10}, {5, 0, 0}}, {0, 1, 2, 0, 2, 3});
    auto* cliff = GameObject::Create("Cliff")->AddComponent<NavMeshSource>();
    cliff->SetTriangles({{20, 0, 0}, {20, 10, 5}, {25, 10, 5}, {25, 0, 0}},
                        {0, 2, 1, 0, 3, 2});  // other winding
    // A box rotated 90 degrees and scaled: 2 x 8 m on the ground, long along x.
    GameObject* plank = Box("Plank", {0, -0.1f, -20}, {2, 0.2f, 4}, "Walkable");
    // The scale acts along the box's own z, 4 * 2 = 8, and the rotation turns that length onto x:
    // the plank spans x from -4 to 4 and z from -21 to -19.
    plank->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    plank->transform()->SetLocalScale({1, 1, 2});
    ASSERT_TRUE(NavMesh::Build());

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({2.5f, 2, 5}, hit, 1, NavMesh::AllAreas));
    // At z = 5 the ramp is 1.5 m high; its closest point to (2.5, 2, 5) is 0.14 m further along z,
    // at a height of 1.54.
    EXPECT_NEAR(hit.position.y, 1.55f, 0.12f);  // the nearest point of the slope, a little uphill
    // This point lies right on the steep slope, and still nothing is found.
    EXPECT_FALSE(NavMesh::SamplePosition({22.5f, 5, 2.5f}, hit, 1, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0, -20}, hit, 0.2f, NavMesh::AllAreas));
    // Without the rotation the plank would reach to z = -24 and cover this point.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -23}, hit, 1, NavMesh::AllAreas));
}

TEST_F(NavTest, RaycastStopsAtTheEdgeOfTheMesh) {
    GroundWithWall();
    ASSERT_TRUE(NavMesh::Build());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit, NavMesh::AllAreas));
    // The wall's face is at z = -0.5 and the mesh ends about 0.6 m before it, so the ray runs 5 -
    // 1.1 = 3.9 m. The normal points back towards the start.
    EXPECT_NEAR(hit.position.z, -1.1f, 0.2f);
    EXPECT_NEAR(hit.distance, 3.9f, 0.2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.05f);

    // At x = 15 the ray passes beside the wall and arrives unhindered, so the answer is false.
    EXPECT_FALSE(NavMesh::Raycast({15, 0, -5}, {15, 0, 5}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 100}, {0, 0, 0}, hit, NavMesh::AllAreas));  // starts off the mesh
    // A start off the mesh counts as stopped at once.
    EXPECT_EQ(hit.distance, 0.0f);
}
