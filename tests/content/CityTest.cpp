/*
 * Builds cities from chosen seeds and probes them in three ways: by hashing their building boxes,
 * by querying the navigation mesh and by casting rays at their colliders. Tests that need no
 * navigation build through NoNav. The ray tests create a PhysicsSystem first, then build the city,
 * then call SyncTransforms before the first cast. ShippedLevels places the levels from the data
 * file in the same city, so their starts and goals can be checked against its geometry.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "content/City.h"
#include "content/LevelData.h"
#include "content/LevelPlaces.h"
#include "platform/math/Random.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"

namespace {
// Walks the buildings in list order, so a moved, resized or reordered building changes the result.
// Equal values stand for boxes that match bit for bit; lamps, ramps and the pond do not count.
uint64_t Fingerprint(const City& city) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the raw floats
    for (const Bounds& b : city.buildings) {
        const float v[] = {b.center.x, b.center.y, b.center.z, b.extents.x, b.extents.y, b.extents.z};
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, v, sizeof v);
        // The xor comes before the multiply, which is the 1a order. The product wraps modulo 2^64,
        // which is well defined for unsigned types.
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

// Skipping the mesh suits tests that look only at data or colliders. Every other option keeps its
// default.
CityOptions NoNav(uint32_t seed) {
    CityOptions o;
    o.seed = seed;
    o.buildNavMesh = false;
    return o;
}

// Where the shipped levels start and end in `city`.
std::vector<LevelPlaces> ShippedLevels(const City& city) {
    LevelData data;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(LoadLevelData(data, error)) << error;
    std::vector<LevelPlaces> places;
    // The index i lets PlacesOfLevel name the level in its log lines, as in "levels[4].start".
    for (size_t i = 0; i < data.levels.size(); ++i) places.push_back(PlacesOfLevel(data.levels[i], city, i));
    return places;
}

class CityTest : public EngineFixture {
protected:
    void TearDown() override {
        // The mesh is reached through static calls and does not belong to the test's local City,
        // so it has to be cleared here or the next test would start with it.
        NavMesh::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(CityTest, SameSeedSameCityOtherSeedOtherCity) {
    const City a = BuildCity(NoNav(7));
    const City b = BuildCity(NoNav(7));
    const City c = BuildCity(NoNav(8));
    // Two empty lists would have equal fingerprints, so the comparisons below mean something only
    // when there are buildings.
    ASSERT_GT(a.buildings.size(), 20u);
    EXPECT_EQ(a.buildings.size(), b.buildings.size());
    EXPECT_EQ(Fingerprint(a), Fingerprint(b));
    EXPECT_NE(Fingerprint(a), Fingerprint(c));
}

TEST_F(CityTest, TheRunSeedDecidesTheCityAndTheDefaultGivesTodaysCity) {
    // The two defaults must agree, or a city built from plain CityOptions would differ from the
    // one a default run gets.
    EXPECT_EQ(CitySeedOfRun(Random::kDefaultRunSeed), CityOptions{}.seed);
    EXPECT_NE(CitySeedOfRun(Random::kDefaultRunSeed + 1), CityOptions{}.seed);
    EXPECT_NE(CitySeedOfRun(7), CitySeedOfRun(8));
    Random::InitState(99);
    EXPECT_EQ(Random::seed(), 99u);
    // The seed is global, so the default is put back for whatever runs next in this process.
    Random::InitState(Random::kDefaultRunSeed);
}

TEST_F(CityTest, SidewalksAreWalkableRoadsAreRoadAndBuildingsAreHoles) {
    const City city = BuildCity();
    ASSERT_TRUE(city.navMeshBuilt);
    // GetAreaFromName gives an index while the queries take a bit mask: index 3, for example,
    // becomes 1 << 3 = 8.
    const int walkable = 1 << NavMesh::GetAreaFromName("Walkable");
    const int road = 1 << NavMesh::GetAreaFromName("Road");
    const std::vector<LevelPlaces> levels = ShippedLevels(city);
    for (const LevelPlaces& level : levels) {
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(level.start.position, hit, 0.5f, walkable)) << level.start.position.x;
    }
    NavMeshHit onRoad;
    EXPECT_TRUE(NavMesh::SamplePosition(levels[0].carStart.position, onRoad, 0.5f, road));
    // The middle of a building is not on the mesh at all (its roof included).
    const Bounds& tower = city.buildings.front();
    NavMeshHit inside;
    // The box's centre is half the tower's height up and the search reaches 0.5 m, so a hit would
    // mean there is mesh inside the walls.
    EXPECT_FALSE(NavMesh::SamplePosition(tower.center, inside, 0.5f, NavMesh::AllAreas));
    // A walk across the city from one level's start to another's goal exists.
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(levels[0].start.position, levels[1].goal.position, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(CityTest, GroundBuildingsAndPondAreSolidOrWater) {
    PhysicsSystem physics;
    const City city = BuildCity(NoNav(3));
    // No physics step runs in this test, so the new city's transforms are handed to the physics
    // explicitly before the first cast.
    Physics::SyncTransforms();
    RaycastHit hit;
    const Vector3 range = ShippedLevels(city)[2].start.position;
    ASSERT_TRUE(Physics::Raycast(range + Vector3(0, 5, 0), Vector3::down(), hit, 20));
    EXPECT_NEAR(hit.point.y, range.y, 0.01f);
    const Bounds& tower = city.buildings.back();
    // The ray starts 10 m above the roof. With a centre at y 12 and a half height of 12 it starts
    // at 34 and should stop at 24, well within its 40 m.
    ASSERT_TRUE(Physics::Raycast(tower.center + Vector3(0, tower.extents.y + 10, 0), Vector3::down(), hit, 40,
                                 Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, tower.max().y, 0.05f);
    // Triggers count in this cast, unlike the ones around it, so that water made of a trigger
    // volume can be the first thing hit.
    ASSERT_TRUE(Physics::Raycast(city.pond.position + Vector3(0, 3, 0), Vector3::down(), hit, 10,
                                 Physics::AllLayers, QueryTriggerInteraction::Collide));
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_TRUE(hit.collider->CompareTag("Water"));
    EXPECT_FALSE(city.ramps.empty());
    // Every target spot stands on open ground inside the yard.
    ASSERT_EQ(city.targetSpots.size(), 6u);
    for (const CityPoint& spot : city.targetSpots) {
        ASSERT_TRUE(Physics::Raycast(spot.position + Vector3(0, 10, 0), Vector3::down(), hit, 20, Physics::AllLayers,
                                     QueryTriggerInteraction::Ignore));
        // Anything solid above the spot would stop the ray higher up and fail the height check.
        EXPECT_NEAR(hit.point.y, spot.position.y, 0.01f);
    }
}

TEST_F(CityTest, EdgeBarrierStopsTheWayOutOnEverySide) {
    PhysicsSystem physics;
    const City city = BuildCity(NoNav(3));
    Physics::SyncTransforms();
    RaycastHit hit;
    for (Vector3 out : {Vector3::right(), Vector3::left(), Vector3::forward(), Vector3::back()}) {
        // From the outer ring road toward the edge, at a car's bonnet and a bike rider's head.
        for (float y : {0.6f, 1.9f}) {
            const Vector3 from = out * (city.halfExtent - 20) + Vector3(0, y, 0);
            ASSERT_TRUE(Physics::Raycast(from, out, hit, 30, Physics::AllLayers, QueryTriggerInteraction::Ignore))
                << out.ToString();
            // Together the two limits put the barrier's face between 1.5 m inside the edge and the
            // edge itself. With a halfExtent of 200 the ray starts at 180 and must hit between
            // 198.5 and 200.01.
            EXPECT_LT(hit.distance, 20.01f);
            EXPECT_GT(hit.distance, 18.5f) << "at the edge itself";
        }
    }
}

TEST_F(CityTest, ParkingIsFlatAndClearOfLampPostsAndLevelLanes) {
    PhysicsSystem physics;
    const City city = BuildCity(NoNav(3));
    Physics::SyncTransforms();
    ASSERT_GT(city.carParkingLength, 30) << "room for the five cars";
    std::vector<CityPoint> carStarts;
    for (const LevelPlaces& level : ShippedLevels(city)) carStarts.push_back(level.carStart);
    const Vector3 along = city.carParking.rotation * Vector3::forward();
    const Vector3 tankAlong = city.tankParking.rotation * Vector3::forward();
    // A rectangle that starts at `from`, runs `length` along `dir` and reaches halfWidth to either
    // side. The tank's starts 3 m behind its parking point, so 7.3 m of length ends 4.3 m ahead,
    // at the tip of the gun.
    struct Bay {
        const char* what;
        Vector3 from, dir;
        float length, halfWidth;
        float ground;  // the cars on the road, the tank on the pavement
    };
    // A car is at most 2.1 m wide; the tank 4.05 m with its tracks, its gun reaching 4.3 m ahead.
    for (const Bay& bay : {Bay{"cars", city.carParking.position, along, city.carParkingLength, 1.05f, 0},
                           Bay{"tank", city.tankParking.position - tankAlong * 3, tankAlong, 7.3f, 2.03f, 0.15f}}) {
        SCOPED_TRACE(bay.what);
        // Which side this points to does not matter, since both signs of halfWidth are sampled.
        const Vector3 side = Vector3::Cross(Vector3::up(), bay.dir);
        // Steps of 0.5 are exact in binary and do not drift: for 7.3 m, s runs from 0 to 7.0,
        // giving 15 rows of three points.
        for (float s = 0; s <= bay.length; s += 0.5f)
            for (float w : {-bay.halfWidth, 0.0f, bay.halfWidth}) {
                const Vector3 p = bay.from + bay.dir * s + side * w;
                RaycastHit hit;
                ASSERT_TRUE(Physics::Raycast(p + Vector3(0, 3, 0), Vector3::down(), hit, 5, Physics::AllLayers,
                                             QueryTriggerInteraction::Ignore));
                EXPECT_NEAR(hit.point.y, bay.ground, 1e-3f) << "flat, not across a kerb: " << p.ToString();
                for (const CityPoint& lamp : city.lamps) {
                    Vector3 d = lamp.position - p;
                    // Heights are dropped so that the distance is measured along the ground.
                    d.y = 0;
                    EXPECT_GT(d.magnitude(), 0.9f) << "lamp post at " << lamp.position.ToString();
                }
                // Nor in the way of a level's car pulling away from its start.
                for (const CityPoint& start : carStarts)
                    for (float ahead = -5; ahead <= 40; ahead += 1) {
                        Vector3 d = start.position + start.rotation * Vector3(0, 0, ahead) - p;
                        d.y = 0;
                        // p includes the bay's outer edges, so 1.5 m from the lane's centre line
                        // leaves room for half of a 2.1 m wide car.
                        EXPECT_GT(d.magnitude(), 1.5f) << "level car start at " << start.position.ToString();
                    }
            }
    }
}
}  // namespace

namespace {
TEST_F(CityTest, LevelsArePlacedByLandmarksAndAnUnknownOneFallsBackWithALogLine) {
    const City city = BuildCity(NoNav(1));
    {
        // The block ends this capture before the next one starts, so the checks further down see
        // only the lines of the made-up level.
        LogCapture log;
        const std::vector<LevelPlaces> levels = ShippedLevels(city);
        ASSERT_EQ(levels.size(), LevelData::kLevels);
        EXPECT_FALSE(log.Contains("no landmark")) << "the shipped levels name only what the city has";
        EXPECT_EQ(levels[2].start.position, city.rangeStand.position) << "the shooting level starts at the range";
        EXPECT_EQ(levels[3].goal.position, city.tankYard.position);
    }
    LogCapture log;
    // carStart is left at its default, which names no landmark, so it is reported and replaced
    // just like the unknown start.
    LevelSpec spec;
    spec.start = "the moon";
    spec.goal = "plaza";
    const LevelPlaces places = PlacesOfLevel(spec, city, 4);
    // Each place falls back on its own: the start to the open-world start, the car to the car
    // parking, while the valid goal is still honoured.
    EXPECT_EQ(places.start.position, city.openWorldStart.position);
    EXPECT_EQ(places.carStart.position, city.carParking.position);
    EXPECT_EQ(places.goal.position, city.plaza.position);
    EXPECT_TRUE(log.Contains("levels.json: levels[4].start: no landmark 'the moon' in the city; using the open-world start"));
    EXPECT_TRUE(log.Contains("levels[4].carStart: no landmark ''"));
    EXPECT_FALSE(log.Contains("levels[4].goal"));
}
}  // namespace
