/*
 * Checks what rays, swept shapes and overlap tests find, and how layers, masks and trigger
 * settings narrow the result. The fixture builds one fixed scene of ground, wall and trigger zone,
 * and the expected distances follow from its faces. Queries work straight after the scene is
 * built, but a later change to a transform is seen only after a step or a sync. Some tests replace
 * or extend the scene, with a mesh or a very large box.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {
constexpr int kWallLayer = 8;
}

class QueryTest : public PhysicsTest {
  protected:
    // Along z at x = 0 and y = 1, the zone spans 1.5 to 2.5 and the wall 4.5 to 5.5; the ground
    // lies below with its top at y = 0. A ray from z = -3 therefore meets the zone after 4.5 m and
    // the wall after 7.5 m. Only the wall is off layer 0, so a mask can pick it out.
    void SetUp() override {
        PhysicsTest::SetUp();
        ground = Ground();
        wall = StaticBox("Wall", {0, 1, 5}, {4, 2, 1}, kWallLayer);
        zone = StaticBox("Zone", {0, 1, 2}, {4, 2, 1});
        zone->GetComponent<BoxCollider>()->isTrigger = true;
    }
    GameObject* ground = nullptr;
    GameObject* wall = nullptr;
    GameObject* zone = nullptr;
};

TEST_F(QueryTest, RaycastReportsTheNearestHit) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -2, 0}, hit));  // direction need not be unit length
    EXPECT_TRUE(Vector3::Approximately(hit.point, {0, 0, 0}, 1e-4f)) << hit.point.ToString();
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, 1, 0}, 1e-4f));
    // Measured in metres and not in lengths of the given direction, which would make it 2.5.
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, ground->transform());

    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 4.9f)) << "too short";
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::up())) << "nothing above";
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::zero())) << "no direction, no hit";
}

TEST_F(QueryTest, MasksAndTriggerInteractionFilterHits) {
    const Vector3 origin{0, 1, -3};
    RaycastHit hit;
    struct Case {
        int mask;
        QueryTriggerInteraction q;
        bool globalHitsTriggers;
        const char* expected;  // name of the object hit, or "" for a miss
    };
    // The third and fourth rows pair Ignore and Collide with the opposite global value to show
    // that they override it, while UseGlobal follows it. The row expecting "" leaves nothing: the
    // mask drops the wall, the zone is a trigger, and the level ray runs 1 m above the ground.
    const Case cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "Zone"},
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, "Wall"},
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, true, "Wall"},
        {Physics::AllLayers, QueryTriggerInteraction::Collide, false, "Zone"},
        {LayerMask::GetMask({kWallLayer}), QueryTriggerInteraction::Collide, true, "Wall"},
        {LayerMask::GetMask({"Default"}), QueryTriggerInteraction::Ignore, true, ""},
        {~LayerMask::GetMask({kWallLayer}), QueryTriggerInteraction::Collide, true, "Zone"},
    };
    for (const Case& c : cases) {
        Physics::queriesHitTriggers = c.globalHitsTriggers;
        const bool got = Physics::Raycast(origin, Vector3::forward(), hit, 20, c.mask, c.q);
        const std::string name = got ? hit.collider->gameObject()->name : "";
        EXPECT_EQ(name, c.expected) << "mask " << c.mask << " q " << static_cast<int>(c.q) << " global "
                                    << c.globalHitsTriggers;
    }
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics::RaycastAll({0, 1, -3}, Vector3::forward(), hits, 20), 2);
    EXPECT_EQ(hits[0].collider->gameObject(), zone);
    EXPECT_EQ(hits[1].collider->gameObject(), wall);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 7.5f, 1e-3f);
    EXPECT_EQ(Physics::RaycastAll({0, 1, -3}, Vector3::forward(), hits, 20, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore),
              1);
    EXPECT_EQ(Physics::RaycastAll({0, 1, -3}, Vector3::back(), hits, 20), 0);
    // The vector was filled by the call before; a miss empties it.
    EXPECT_TRUE(hits.empty());
}

TEST_F(QueryTest, LinecastSeesOnlyWhatLiesBetween) {
    RaycastHit hit;
    // Ends at z = 1, short of both boxes; the second line crosses both, but the trigger is ignored
    // and the wall is reported.
    EXPECT_FALSE(
        Physics::Linecast({0, 1, -3}, {0, 1, 1}, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    ASSERT_TRUE(
        Physics::Linecast({0, 1, -3}, {0, 1, 9}, hit, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject(), wall);
}

TEST_F(QueryTest, SweptShapesStopAtTheFirstSurface) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, Vector3::down(), hit));
    // The distance is the travel of the centre, 5 - 0.5, while the hit point lies on the surface.
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0, 0.02f);
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, 1, 0}, 1e-3f));
    EXPECT_EQ(hit.collider->gameObject(), ground);
    // A sphere passes beside the wall where a ray through its centre misses, but its edge touches.
    ASSERT_TRUE(Physics::SphereCast({2.3f, 1, -3}, 0.5f, Vector3::forward(), hit, 20, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    EXPECT_FALSE(Physics::Raycast({2.3f, 1, -3}, Vector3::forward(), 20, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));

    ASSERT_TRUE(Physics::BoxCast({0, 1, -3}, {0.5f, 0.5f, 0.5f}, Vector3::forward(), hit,
                                 Quaternion::identity(), 20, LayerMask::GetMask({kWallLayer})));
    // From z = -3 to the wall's face is 7.5 m, less the half size of 0.5. The mask keeps the
    // nearer zone out.
    EXPECT_NEAR(hit.distance, 7, 0.02f);
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, 0, -1}, 1e-3f));
    // Turned 45 degrees the box reaches further forward and hits sooner.
    ASSERT_TRUE(Physics::BoxCast({0, 1, -3}, {0.5f, 0.5f, 0.5f}, Vector3::forward(), hit,
                                 Quaternion::Euler(0, 45, 0), 20, LayerMask::GetMask({kWallLayer})));
    EXPECT_NEAR(hit.distance, 7.5f - 0.7071f, 0.02f);
}

TEST_F(QueryTest, OverlapSphereFindsEachColliderOnce) {
    std::vector<Collider*> found;
    // The sphere reaches z = 2.3 to 4.7 and down to y = 0.3, so it dips 0.2 m into each box and
    // stays above the ground.
    EXPECT_EQ(Physics::OverlapSphere({0, 1.5f, 3.5f}, 1.2f, found), 2);  // zone and wall, not the ground
    EXPECT_NE(std::find(found.begin(), found.end(), zone->GetComponent<Collider>()), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), wall->GetComponent<Collider>()), found.end());
    EXPECT_EQ(Physics::OverlapSphere({0, 1.5f, 3.5f}, 1.2f, found, Physics::AllLayers,
                                     QueryTriggerInteraction::Ignore),
              1);
    EXPECT_EQ(Physics::OverlapSphere({0, 1.5f, 3.5f}, 1.2f, found, LayerMask::GetMask({"Water"})), 0);
    EXPECT_TRUE(Physics::CheckSphere({0, 0.3f, 10}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 10}, 0.5f));
}

TEST_F(QueryTest, QueriesSeeMovesAfterTheStepOrASync) {
    StepPhysics();
    wall->transform()->SetPosition({0, 1, 15});
    RaycastHit hit;
    // Returns -1 for a miss, so a negative value below means the wall was not found.
    const auto wallDistance = [&] {
        return Physics::Raycast({0, 1, -3}, Vector3::forward(), hit, 50, LayerMask::GetMask({kWallLayer}))
                   ? hit.distance
                   : -1.0f;
    };
    EXPECT_NEAR(wallDistance(), 7.5f, 1e-3f) << "until the world is synced it holds the last step's state";
    Physics::SyncTransforms();
    EXPECT_NEAR(wallDistance(), 17.5f, 1e-3f);
    wall->GetComponent<BoxCollider>()->size = {4, 2, 5};
    StepPhysics();
    EXPECT_NEAR(wallDistance(), 15.5f, 1e-3f);
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_LT(wallDistance(), 0) << "a disabled collider leaves at once";
}

TEST_F(QueryTest, StaticMeshIsGroundForRaysAndBodies) {
    DestroyImmediate(ground);
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Both triangles are wound so that the cross product of their edges points up. The ray from
    // below therefore strikes the back, and still gets a normal that faces it.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->transform()->SetPosition({0, 1, 0});
    terrain->AddComponent<MeshCollider>()->mesh = mesh;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, -8}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, 1, 0}, 1e-4f));
    ASSERT_TRUE(Physics::Raycast({3, -5, -8}, Vector3::up(), hit)) << "both faces count";
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, -1, 0}, 1e-4f));

    Rigidbody* ball = DynamicBox("Crate", {3, 4, -8});
    StepPhysics(100);
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.05f);
}

TEST_F(QueryTest, LayerNamesMakeMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Traffic"), -1);
    LayerMask::SetLayerName(kWallLayer, "Traffic");
    EXPECT_EQ(LayerMask::NameToLayer("Traffic"), kWallLayer);
    EXPECT_EQ(LayerMask::LayerToName(kWallLayer), "Traffic");
    // An unknown name is logged and left out, so the rest still form a mask: 1 | 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Traffic", "Nowhere"}), 1 | (1 << kWallLayer));
    EXPECT_TRUE(log.Contains("unknown layer name 'Nowhere'"));
    // A number outside the range is logged and dropped in the same way.
    EXPECT_EQ(LayerMask::GetMask({0, kWallLayer, 40}), 1 | (1 << kWallLayer));
    EXPECT_TRUE(log.Contains("layer 40 is outside 0..31"));
    const LayerMask traffic = LayerMask::GetMask({"Traffic"});
    EXPECT_TRUE(Physics::Raycast({0, 1, -3}, Vector3::forward(), 20, traffic));
}

TEST_F(QueryTest, RaysOnBoxesAreExactAtAnySize) {
    // A road slab hundreds of metres long: a wheel resting on it needs millimetres, not centimetres.
    GameObject* road = StaticBox("Road", {40, -0.5f, 120}, {600, 1, 400});
    road->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    RaycastHit hit;
    for (Vector3 at : {Vector3(35.37f, 0.49f, 101.3f), Vector3(-180.2f, 0.21f, 260.9f), Vector3(211.6f, 0.83f, -30.4f)}) {
        // The three points lie outside the 100 m ground, whose top is at the same height, so only
        // the road can answer. Turning the slab about y keeps its top level at 0, so the distance
        // equals the starting height.
        ASSERT_TRUE(Physics::Raycast(at, Vector3::down(), hit, 2));
        EXPECT_NEAR(hit.distance, at.y, 1e-3f) << at.ToString();
        EXPECT_TRUE(Vector3::Approximately(hit.normal, Vector3::up(), 1e-4f));
        EXPECT_EQ(hit.collider, road->GetComponent<BoxCollider>());
    }
    // From the side, and not from inside.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit, 10, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.transform, wall->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The start is the slab's centre and 0.4 m does not reach the top 0.5 m away, so a hit could
    // only come from the start itself.
    EXPECT_FALSE(Physics::Raycast({40, -0.5f, 120}, Vector3::up(), hit, 0.4f)) << "starting inside";
}
