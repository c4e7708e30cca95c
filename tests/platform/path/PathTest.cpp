/*
 * Builds paths through PathCreator and checks the VertexPath that comes out: lengths, points,
 * directions and nearest distances, for linear, smooth and Bezier curves. Most expected values are
 * worked out by hand from simple shapes laid along the axes. Later tests cover the link to the
 * object's transform, the update event, and the fallback paths made from unusable or enormous
 * input. MakePath adds the creator to a new GameObject, and the tests read the path back through
 * path().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/path/PathCreator.h"
#include "support/EngineFixture.h"

namespace {
using E = EndOfPathInstruction;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance))
        << "got " << actual.ToString() << ", expected " << expected.ToString();
}

PathSettings Linear(bool closed) {
    PathSettings s;
    s.curve = PathCurve::Linear;
    s.closed = closed;
    return s;
}

class PathTest : public EngineFixture {
  protected:
    PathCreator* MakePath(std::vector<Vector3> points, const PathSettings& settings) {
        auto* p = GameObject::Create("Path")->AddComponent<PathCreator>();
        p->SetPoints(std::move(points), settings);
        return p;
    }
};
}  // namespace

TEST_F(PathTest, StraightPathUnderEachEndRule) {
    const VertexPath& path = MakePath({{0, 0, 0}, {10, 0, 0}}, Linear(false))->path();
    EXPECT_NEAR(path.length(), 10.0f, 1e-4f);
    EXPECT_FALSE(path.isClosedLoop());

    struct Case {
        float distance;
        E end;
        float x;
        float dirX;
    };
    // The path is 10 long. Loop wraps, so -3 becomes 7. Stop clamps to 0 or 10. Reverse runs back
    // and forth with a period of 20: 12 is 2 back from the end, giving 8 facing -x; 25 is 5 into
    // the next round trip, giving 5 facing +x; -4 mirrors to 4 facing -x.
    const Case cases[] = {
        {3, E::Loop, 3, 1},      {12, E::Loop, 2, 1},    {-3, E::Loop, 7, 1},
        {10, E::Stop, 10, 1},    {12, E::Stop, 10, 1},   {-3, E::Stop, 0, 1},
        {12, E::Reverse, 8, -1}, {25, E::Reverse, 5, 1}, {-4, E::Reverse, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " rule " << static_cast<int>(c.end));
        ExpectNear(path.GetPointAtDistance(c.distance, c.end), {c.x, 0, 0});
        ExpectNear(path.GetDirectionAtDistance(c.distance, c.end), {c.dirX, 0, 0});
        // The rotation looks along the direction of travel and keeps the path's up.
        const Quaternion r = path.GetRotationAtDistance(c.distance, c.end);
        ExpectNear(r * Vector3::forward(), {c.dirX, 0, 0});
        ExpectNear(r * Vector3::up(), Vector3::up());
        Vector3 point;
        Quaternion rotation;
        path.GetPoseAtDistance(c.distance, c.end, point, rotation);
        EXPECT_EQ(point, path.GetPointAtDistance(c.distance, c.end)) << "the pose is the point and the rotation";
        EXPECT_EQ(rotation, r);
    }
    // Time is a fraction of the length: 0.25 of 10 is 2.5, and 1.5 under Stop is held at the end.
    ExpectNear(path.GetPointAtTime(0.25f), {2.5f, 0, 0});
    ExpectNear(path.GetPointAtTime(1.5f, E::Stop), {10, 0, 0});
    // The nearest point is the projection onto the line, here x = 4; points beyond either end
    // clamp to 0 or 10.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({4, 3, -2}), 4.0f, 1e-3f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({-5, 0, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({50, 0, 0}), 10.0f, 1e-3f);
}

TEST_F(PathTest, ClosedSquareWrapsRoundAndIsEvenlySpaced) {
    const VertexPath& path = MakePath({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, Linear(true))->path();
    EXPECT_TRUE(path.isClosedLoop());
    EXPECT_NEAR(path.length(), 16.0f, 1e-3f);
    // Four sides of 4 make 16. Distance 6 is the first side plus 2 along the second, at (4, 0, 2);
    // 14 is 2 along the closing side, which runs towards -z.
    ExpectNear(path.GetPointAtDistance(6), {4, 0, 2});
    ExpectNear(path.GetDirectionAtDistance(6), {0, 0, 1});
    ExpectNear(path.GetDirectionAtDistance(14), {0, 0, -1});
    // Loop runs on round the corner at the seam; Stop holds the seam.
    ExpectNear(path.GetPointAtDistance(18), {2, 0, 0});
    // -2 wraps to 14, which is 2 down the closing side from (0, 0, 4).
    ExpectNear(path.GetPointAtDistance(-2), {0, 0, 2});
    ExpectNear(path.GetPointAtDistance(18, E::Stop), {0, 0, 0});
    // (5, 0, 2) is nearest to the second side, at 4 + 2 = 6. (-1, 0, 3) is nearest to the closing
    // side, at 12 + 1 = 13.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({5, 0, 2}), 6.0f, 1e-3f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({-1, 0, 3}), 13.0f, 1e-3f);

    const auto& v = path.vertices();
    ASSERT_GT(v.size(), 10u);
    const float step = Vector3::Distance(v[0], v[1]);
    for (size_t i = 1; i < v.size(); ++i) EXPECT_NEAR(Vector3::Distance(v[i - 1], v[i]), step, 0.01f) << i;
    // A closed path repeats its first vertex at the end; the turn calculation in the next test
    // relies on this.
    ExpectNear(v.front(), v.back(), 1e-5f);
}

TEST_F(PathTest, SmoothCurvesPassThroughTheirPointsWithoutKinks) {
    const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 5}, {20, 0, 0}, {25, 2, -10}, {12, 0, -14}};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        PathSettings s;
        s.closed = closed;
        const VertexPath& path = MakePath(points, s)->path();
        for (const Vector3& p : points)
            ExpectNear(path.GetPointAtDistance(path.GetClosestDistanceAlongPath(p), E::Stop), p, 0.02f);
        // No kinks: the turn at each vertex is never a lone jump over its neighbours' turns
        // (across the seam too, when closed).
        const auto& v = path.vertices();
        const size_t n = v.size();
        // Angle between the edges before and after vertex i. At the seam the neighbours are n - 2
        // and 1, because vertices 0 and n - 1 are the same point and the edge between them would
        // have no length.
        auto turn = [&](size_t i) {
            const size_t prev = i == 0 ? n - 2 : i - 1;
            const size_t next = i == n - 1 ? 1 : i + 1;
            return Vector3::Angle(v[i] - v[prev], v[next] - v[i]);
        };
        // An open path has no turn at its end vertices, so the loop starts at 2 and stops before n
        // - 3. That keeps the neighbours' turns off the ends as well.
        const size_t first = closed ? 0 : 2, last = closed ? n - 1 : n - 3;
        for (size_t i = first; i < last; ++i) {
            const float around = std::max(turn(i == 0 ? n - 2 : i - 1), turn(i + 1));
            // Neighbouring turns of 3 and 4 allow up to 2 * 4 + 1 = 9. The added 1 keeps nearly
            // straight stretches from failing on rounding.
            EXPECT_LE(turn(i), 2 * around + 1.0f) << "vertex " << i;
        }
    }
}

TEST_F(PathTest, BezierSegmentsEndOnTheirAnchors) {
    PathSettings s;
    s.curve = PathCurve::Bezier;
    // Seven points make two cubic segments that share an anchor: the anchors are points 0, 3 and
    // 6, and the pairs between them are controls.
    const VertexPath& path =
        MakePath({{0, 0, 0}, {0, 0, 5}, {5, 0, 10}, {10, 0, 10}, {15, 0, 10}, {20, 0, 5}, {20, 0, 0}}, s)
            ->path();
    ExpectNear(path.GetPointAtDistance(0), {0, 0, 0});
    ExpectNear(path.GetPointAtDistance(path.length(), E::Stop), {20, 0, 0}, 1e-3f);
    // A Bezier curve leaves its anchor towards the first control, here (0, 0, 5), so it starts
    // along +z.
    ExpectNear(path.GetDirectionAtDistance(0), {0, 0, 1}, 0.02f);
    EXPECT_NEAR(path.GetPointAtDistance(path.GetClosestDistanceAlongPath({10, 0, 10})).z, 10.0f, 0.02f);
}

TEST_F(PathTest, FollowsItsObjectAndRaisesUpdatesOnEditsOnly) {
    PathCreator* creator = MakePath({{0, 0, 0}, {10, 0, 0}}, Linear(false));
    int updates = 0;
    creator->pathUpdated.AddListener([&] { ++updates; });

    Transform* t = creator->transform();
    t->SetPosition({100, 0, 0});
    t->SetRotation(Quaternion::Euler(0, -90, 0));  // +x turns to +z
    t->SetLocalScale({2, 2, 2});
    const VertexPath& path = creator->path();
    // Points are local and the path is in world space: scale 2 makes 10 into 20. World distance 5
    // is local x = 2.5, scaled to 5, turned to +z and moved to (100, 0, 5).
    EXPECT_NEAR(path.length(), 20.0f, 1e-3f);
    ExpectNear(path.GetPointAtDistance(5), {100, 0, 5});
    ExpectNear(path.GetDirectionAtDistance(5), {0, 0, 1});
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({90, 0, 8}), 8.0f, 1e-3f);
    // Moving, turning and scaling the object changes the path without raising pathUpdated.
    EXPECT_EQ(updates, 0);

    creator->SetPoints({{0, 0, 0}, {0, 0, 3}});
    EXPECT_EQ(updates, 1);
    // The new local length of 3 is doubled by the scale, which still applies.
    EXPECT_NEAR(creator->path().length(), 6.0f, 1e-3f);
    // These settings equal the current ones, yet the event is raised again: setting counts as an
    // edit even when nothing differs.
    creator->SetSettings(Linear(false));
    EXPECT_EQ(updates, 2);

    // Copies keep the path but not the listeners.
    GameObject* copy = Instantiate(creator->gameObject());
    auto* copied = copy->GetComponent<PathCreator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NEAR(copied->path().length(), 6.0f, 1e-3f);
    copied->SetPoints({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(updates, 2);
}

TEST_F(PathTest, UnusablePointsGiveASafePath) {
    PathCreator* none = MakePath({}, PathSettings{});
    EXPECT_EQ(none->path().length(), 0.0f);
    // Reverse has no period to fold by when the length is 0, so this case must not divide by it.
    ExpectNear(none->path().GetPointAtDistance(5, E::Reverse), {0, 0, 0});
    ExpectNear(none->path().GetDirectionAtDistance(5), Vector3::forward());

    // Two equal points count as one, and the path stays at that point for any distance.
    PathCreator* one = MakePath({{3, 1, 2}, {3, 1, 2}}, PathSettings{});
    EXPECT_TRUE(log.Contains("at least two distinct points"));
    ExpectNear(one->path().GetPointAtDistance(7), {3, 1, 2});
    EXPECT_EQ(one->path().GetClosestDistanceAlongPath({0, 0, 0}), 0.0f);

    PathSettings closed;
    closed.closed = true;
    PathCreator* two = MakePath({{0, 0, 0}, {2, 0, 0}}, closed);
    EXPECT_TRUE(log.Contains("closed path needs three"));
    // Falls back to an open path: length 2, not the 4 of going there and back.
    EXPECT_FALSE(two->path().isClosedLoop());
    EXPECT_NEAR(two->path().length(), 2.0f, 1e-3f);

    PathSettings bezier;
    bezier.curve = PathCurve::Bezier;
    // Whole cubic segments need 4, 7, 10 and so on points. With three, the path still has to span
    // from the first to the last.
    PathCreator* odd = MakePath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, bezier);
    EXPECT_TRUE(log.Contains("do not make whole segments"));
    EXPECT_NEAR(odd->path().length(), 2.0f, 1e-2f);
}

// A goal a billion metres away once asked for 2^31 vertices and ran out of memory.
TEST_F(PathTest, AHugePathIsCappedInVertices) {
    PathSettings s = Linear(false);
    // 1e9 m at 0.1 m spacing would take 1e10 steps, far beyond the cap.
    s.spacing = 0.1f;
    PathCreator* far = MakePath({{0, 0, 0}, {0, 0, 1e9f}}, s);
    EXPECT_EQ(far->path().NumPoints(), VertexPath::kMaxVertices + 1);
    EXPECT_TRUE(log.Contains("spacing widened"));
    // Neighbouring floats near 1e9 are 64 apart, so the tolerance has to be this wide.
    EXPECT_NEAR(far->path().length(), 1e9f, 1e3f);
    ExpectNear(far->path().GetPointAtDistance(5e8f), {0, 0, 5e8f}, 1e3f);
}
