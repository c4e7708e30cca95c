/*
 * Runs agents over small meshes and checks where they go, how fast, and what they report on the
 * way. The usual order is ground first, then NavMesh::Build, MakeAgent and SetDestination, and
 * after that frames through Step or Simulate. A request stays pending until the agent's next
 * update, so path results are read after a Step. Log counts cover what the test has done so far,
 * which matters where a message may appear only once.
 */
#include <cmath>

#include "NavTestScene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"

namespace {
// The position is set before the component is added, because the agent looks for the mesh from
// where its object stands at that moment. Added first and moved afterwards, it would start from
// the wrong place.
NavMeshAgent* MakeAgent(Vector3 position) {
    GameObject* go = GameObject::Create("Agent");
    go->transform()->SetPosition(position);
    return go->AddComponent<NavMeshAgent>();
}

Vector3 PositionOf(const NavMeshAgent* agent) {
    return agent->transform()->position();
}
}  // namespace

// Adds a walking loop to the mesh fixture, for tests that look at the end of a walk.
class NavAgent : public NavTest {
  protected:
    // Frames until the agent stands at its destination (or the time runs out); the seconds taken.
    float WalkUntilArrived(NavMeshAgent* agent, float limit) {
        // Counts the frames before the arriving one, so arrival in the first frame returns 0.
        // Running out of time returns a value at or above limit and fails nothing here; callers
        // check the position themselves.
        float t = 0;
        for (; t < limit; t += 1.0f / 60) {
            Step();
            // The distance alone is not enough: an agent can be within range while still braking,
            // so it must also have come to rest. The 0.01 allows for rounding around
            // stoppingDistance.
            if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance + 0.01f &&
                agent->velocity().magnitude() < 1e-4f)
                break;
        }
        return t;
    }
};

TEST_F(NavAgent, ReachesADestinationAroundAnObstacleWithFallingRemainingDistance) {
    GroundWithWall();
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = MakeAgent({0, 0, -5});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Step();
    ASSERT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    const float pathLength = agent->remainingDistance();
    // The shortest way round a wall end 10 m to the side is 2 * sqrt(10² + 5²) = 22.36 m, before
    // the agent radius adds to it.
    EXPECT_GT(pathLength, 22.3f);

    float lowest = pathLength, lastSample = pathLength, seconds = 0;
    for (int frame = 1; frame < 60 * 15 && agent->remainingDistance() > 0; ++frame) {
        Step();
        seconds += 1.0f / 60;
        const Vector3 p = PositionOf(agent);
        ASSERT_FALSE(std::fabs(p.x) < 10.0f && std::fabs(p.z) < 0.5f)
            << "inside the wall at " << p.ToString();
        // Compared with the lowest value so far, not the last one, so that slow growth over many
        // frames is caught too; 5 cm of slack is allowed.
        ASSERT_LE(agent->remainingDistance(), lowest + 0.05f)
            << "remaining distance grew at " << p.ToString();
        lowest = std::min(lowest, agent->remainingDistance());
        // A sample every 30 frames is half a second. Asking for 1 m of progress instead of 1.75
        // leaves room for speeding up and for turns.
        if (frame % 30 == 0 && agent->remainingDistance() > 0) {
            EXPECT_LT(agent->remainingDistance(), lastSample - 1.0f);  // about 1.75 m per half second
            lastSample = agent->remainingDistance();
        }
    }
    EXPECT_TRUE(Vector3::Approximately(PositionOf(agent), {0, 0, 5}, 0.06f)) << PositionOf(agent).ToString();
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    // Arriving does not drop the path, even though the remaining distance reads exactly 0.
    EXPECT_TRUE(agent->hasPath());
    // 3.5 m/s along the path, plus speeding up, braking and the turns at the wall's end.
    EXPECT_GT(seconds, pathLength / 3.5f);
    EXPECT_LT(seconds, pathLength / 3.5f + 2.0f);
}

// A fast agent cannot take a sharp corner of a narrow walkway; it slides along the edge instead
// of leaving the mesh.
TEST_F(NavAgent, StaysOnTheMeshWhenItOvershootsACorner) {
    Ground(10, 0, 22, 2);   // east along z = 0
    Ground(20, 10, 2, 22);  // then north along x = 20
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = MakeAgent({0, 0, 0});
    agent->speed = 8;
    ASSERT_TRUE(agent->SetDestination({20, 0, 20}));
    bool slid = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Step();
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(PositionOf(agent), hit, 0.05f, NavMesh::AllAreas))
            << "left the mesh at " << PositionOf(agent).ToString();
        // The centre line is x = 20 and the ground ends at 21, less the agent radius, so 20.3
        // means the agent was carried almost to the edge.
        slid = slid || PositionOf(agent).x > 20.3f;  // pressed against the far edge
    }
    EXPECT_TRUE(slid);
    EXPECT_TRUE(Vector3::Approximately(PositionOf(agent), {20, 0, 20}, 0.06f));
}

TEST_F(NavAgent, PathIsPendingUntilTheAgentsNextUpdate) {
    Ground(0, 0, 40, 10);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = MakeAgent({-15, 0, 0});
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    EXPECT_TRUE(agent->pathPending());
    // Infinity while pending keeps a new request from looking like arrival, which the 0 reported
    // before the request would do.
    EXPECT_EQ(agent->remainingDistance(), Mathf::Infinity);
    EXPECT_TRUE(Vector3::Approximately(agent->destination(), {15, 0, 0}, 0.06f));
    Step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 30.0f, 0.2f);
}

TEST_F(NavAgent, OffTheMeshItRefusesAndLogsUntilWarpedOn) {
    Ground(0, 0, 20, 20);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = MakeAgent({100, 0, 100});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(log.Contains("not close enough to the navigation mesh"));
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    // Two refused calls leave one message, so code that asks again each frame does not flood the
    // log.
    EXPECT_EQ(log.Count("SetDestination called while the agent is not on the navigation mesh"), 1);
    Step();
    EXPECT_EQ(PositionOf(agent), Vector3(100, 0, 100));

    EXPECT_FALSE(agent->Warp({100, 0, 100}));
    EXPECT_TRUE(log.Contains("cannot warp to"));
    ASSERT_TRUE(agent->Warp({2, 0.3f, 2}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(Vector3::Approximately(PositionOf(agent), {2, 0, 2}, 0.06f));

    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    EXPECT_FALSE(agent->SetDestination({NAN, 0, 5}));
    EXPECT_FALSE(agent->Warp({0, INFINITY, 0}));
    EXPECT_EQ(log.Count("not a number"), 1);
    // This one is a proper number but lies 40 m beyond the ground's edge at z = 10, so it is
    // refused for another reason.
    EXPECT_FALSE(agent->SetDestination({0, 0, 50}));
    EXPECT_TRUE(log.Contains("no navigation mesh near the destination"));
    // The good request still stands.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_TRUE(Vector3::Approximately(agent->destination(), {5, 0, 5}, 0.06f));
}

TEST_F(NavAgent, FollowsTheMeshThroughRebuildsAndStopsWhenItIsCleared) {
    Ground(0, 0, 60, 20);
    NavMeshAgent* agent = MakeAgent({-20, 0, 0});  // made before the mesh, as a level does
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(log.Contains("not close enough"));
    ASSERT_TRUE(NavMesh::Build());
    // Build itself places agents that were waiting for a mesh; no Step is needed.
    EXPECT_TRUE(agent->isOnNavMesh());

    ASSERT_TRUE(agent->SetDestination({20, 0, 0}));
    Simulate(2);
    EXPECT_GT(PositionOf(agent).x, -16.0f);
    Obstacle(5, 0, 4, 4);  // a kiosk is put in the way
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(agent->isOnNavMesh());
    // The path belonged to the replaced mesh, so the destination is kept and the path is asked for
    // again.
    EXPECT_TRUE(agent->pathPending());
    WalkUntilArrived(agent, 20);
    EXPECT_TRUE(Vector3::Approximately(PositionOf(agent), {20, 0, 0}, 0.06f));

    ASSERT_TRUE(agent->SetDestination({-20, 0, 0}));
    Simulate(1);
    NavMesh::Clear();
    // Clearing takes the agent off the mesh at once, without a Step, and its path goes too.
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    const Vector3 where = PositionOf(agent);
    Simulate(1);
    EXPECT_EQ(PositionOf(agent), where);
}

TEST_F(NavAgent, StoppingDistanceIsStoppedAndResetPath) {
    Ground(0, 0, 40, 10);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = MakeAgent({-15, 0, 0});
    agent->stoppingDistance = 2;
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    WalkUntilArrived(agent, 15);
    EXPECT_NEAR(PositionOf(agent).x, 13.0f, 0.1f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_TRUE(agent->hasPath());

    agent->stoppingDistance = 0;
    ASSERT_TRUE(agent->SetDestination({-15, 0, 0}));
    Simulate(1);
    // Stopping brakes but keeps the path, so clearing the flag resumes the same walk; ResetPath
    // further down throws the path away.
    agent->SetIsStopped(true);
    Simulate(1);  // brakes from 3.5 m/s in under half a second
    const Vector3 held = PositionOf(agent);
    Simulate(1);
    EXPECT_EQ(PositionOf(agent), held);
    EXPECT_TRUE(agent->hasPath());
    agent->SetIsStopped(false);
    WalkUntilArrived(agent, 15);
    EXPECT_TRUE(Vector3::Approximately(PositionOf(agent), {-15, 0, 0}, 0.06f));

    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    Simulate(1);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    Simulate(1);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_TRUE(Vector3::Approximately(agent->destination(), PositionOf(agent), 1e-4f));
}

TEST_F(NavAgent, WithoutAutoBrakingItRunsFullSpeedAndStopsOnTheSpot) {
    Ground(0, 0, 40, 10);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = MakeAgent({-15, 0, 0});
    agent->autoBraking = false;
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    float lastSpeed = 0;
    for (int frame = 0; frame < 60 * 10 && !(agent->hasPath() && agent->remainingDistance() == 0); ++frame) {
        // Read before the step, because the arriving step sets the velocity to zero; the value
        // left at the end is the speed just before arrival.
        lastSpeed = agent->velocity().magnitude();
        Step();
    }
    EXPECT_NEAR(lastSpeed, 3.5f, 0.01f);
    EXPECT_TRUE(Vector3::Approximately(PositionOf(agent), {5, 0, 0}, 0.02f));
    EXPECT_EQ(agent->velocity(), Vector3::zero());
}

TEST_F(NavAgent, AreaMaskKeepsItOffExcludedAreas) {
    Ground(0, 0, 40, 20);
    // The road lies over the first ground from x = -3 to 3 and cuts the walkable part in two.
    Ground(0, 0, 6, 20, "Road");
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = MakeAgent({-10, 0, 0});
    agent->areaMask = Mask("Walkable");
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    WalkUntilArrived(agent, 10);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(PositionOf(agent).x, -3.0f, 0.3f);  // waits at the kerb
}

TEST_F(NavAgent, UpdatePositionOffLeavesTheObjectAndOnBringsItAlong) {
    Ground(0, 0, 40, 10);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = MakeAgent({-15, 0, 0});
    agent->updatePosition = false;
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    Simulate(2);
    EXPECT_EQ(PositionOf(agent), Vector3(-15, 0, 0));
    // The agent walks on without its object: 2 s at up to 3.5 m/s takes it more than 5 m from -15.
    EXPECT_GT(agent->nextPosition().x, -10.0f);
    EXPECT_TRUE(agent->hasPath());  // the object standing still is not a warp

    agent->updatePosition = true;
    // The object is moved to the agent, not the agent back to the object, and the path survives.
    Step();
    EXPECT_TRUE(Vector3::Approximately(PositionOf(agent), agent->nextPosition(), 1e-5f));
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavAgent, TurnsToFaceItsTravelUnlessToldNot) {
    Ground(0, 0, 40, 40);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* turning = MakeAgent({-15, 0, -5});
    NavMeshAgent* fixed = MakeAgent({-15, 0, 5});
    fixed->updateRotation = false;
    NavMeshAgent* tilted = MakeAgent({-15, 0, 15});
    tilted->updateUpAxis = false;
    const Quaternion tilt = Quaternion::Euler(0, 0, 20);
    tilted->transform()->SetRotation(tilt);
    const Vector3 tiltedUp = tilted->transform()->up();
    for (NavMeshAgent* a : {turning, fixed, tilted})
        ASSERT_TRUE(a->SetDestination(PositionOf(a) + Vector3(25, 0, 0)));

    // The first step finds the path, and at 2 degrees a frame two steps turn the agent by 4
    // degrees at most.
    Step();
    Step();
    // 120 degrees a second: a quarter turn takes 0.75 s, not one frame.
    EXPECT_LT(Vector3::Angle(turning->transform()->forward(), Vector3::forward()), 10.0f);
    Simulate(1.5f);
    EXPECT_LT(Vector3::Angle(turning->transform()->forward(), Vector3::right()), 1.0f);
    EXPECT_LT(Vector3::Angle(turning->transform()->up(), Vector3::up()), 1e-3f);
    EXPECT_TRUE(Quaternion::Approximately(fixed->transform()->rotation(), Quaternion::identity()));
    EXPECT_LT(Vector3::Angle(tilted->transform()->up(), tiltedUp), 0.01f);
    // The tilted object's forward may point out of the ground plane, so just its heading is
    // compared.
    const Vector3 facing = Vector3::ProjectOnPlane(tilted->transform()->forward(), Vector3::up());
    EXPECT_LT(Vector3::Angle(facing, Vector3::right()), 5.0f);
}

TEST_F(NavAgent, MovingTheObjectIsAWarpButTurningItIsNot) {
    Ground(0, 0, 40, 40);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = MakeAgent({-15, 0, 0});
    agent->updateRotation = false;
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    Simulate(0.5f);
    // This changes the transform but not the position, so treating any transform change as a warp
    // would drop the path here.
    agent->transform()->SetRotation(Quaternion::Euler(0, 45, 0));  // a visual spin, as enemies do
    Step();
    EXPECT_TRUE(agent->hasPath());

    agent->transform()->SetPosition({5, 0, 12});
    Step();
    // A move from outside drops the path, and the agent settles on the mesh at the new place.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(Vector3::Approximately(PositionOf(agent), {5, 0, 12}, 0.06f));

    agent->transform()->SetPosition({100, 0, 100});
    Step();
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(log.Contains("moved off the navigation mesh"));
    Step();
    EXPECT_EQ(PositionOf(agent), Vector3(100, 0, 100));  // left where it was put
    agent->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavAgent, BadSettingsFallBackToDefaultsAndAreLoggedOnce) {
    Ground(0, 0, 40, 10);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = MakeAgent({-15, 0, 0});
    agent->speed = NAN;
    agent->acceleration = -3;
    agent->baseOffset = INFINITY;
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    const float seconds = WalkUntilArrived(agent, 15);
    EXPECT_TRUE(Vector3::Approximately(PositionOf(agent), {5, 0, 0}, 0.06f));
    // 20 m at the default 3.5 m/s takes 5.7 s; one more second covers speeding up and braking.
    EXPECT_LT(seconds, 20.0f / 3.5f + 1.0f);
    EXPECT_EQ(log.Count("not a usable number"), 1);
}

TEST_F(NavAgent, BaseOffsetCopiesAndPause) {
    Ground(0, 0, 40, 10);
    ASSERT_TRUE(NavMesh::Build());
    GameObject* enemy = GameObject::CreateTemplate("Enemy");
    auto* original = enemy->AddComponent<NavMeshAgent>();
    original->speed = 7;
    original->baseOffset = 0.5f;
    // The copy starts 1.5 m up and must settle on the mesh as it is created, with the template's
    // speed and offset already in place.
    NavMeshAgent* copy = Instantiate(original, {-10, 1.5f, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->speed, 7.0f);
    EXPECT_TRUE(copy->isOnNavMesh());
    EXPECT_NEAR(PositionOf(copy).y, 0.5f, 0.06f);  // pivot half a metre above the ground
    EXPECT_NEAR(copy->nextPosition().y, 0.5f, 0.06f);

    ASSERT_TRUE(copy->SetDestination({10, 0, 0}));
    Time::timeScale = 0;
    Simulate(1);
    // With time scaled to 0 the frames run but no time passes, so the agent holds its place
    // although it has a destination.
    EXPECT_NEAR(PositionOf(copy).x, -10.0f, 1e-4f);
    Time::timeScale = 1;
    WalkUntilArrived(copy, 10);
    EXPECT_TRUE(Vector3::Approximately(PositionOf(copy), {10, 0.5f, 0}, 0.06f));
}

TEST_F(NavAgent, AnAgentSteppingEveryFewFramesKeepsPaceAndAgentsTakeTurns) {
    Ground(0, 0, 40, 40);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* everyFrame = MakeAgent({-4, 0, -10});
    NavMeshAgent* slow[3];
    for (int i = 0; i < 3; ++i) {
        slow[i] = MakeAgent({static_cast<float>(i) * 2, 0, -10});
        // Each of the three acts once in 3 frames, and their turns are spread so that one of them
        // acts in each frame.
        slow[i]->updateEvery = 3;
    }
    for (NavMeshAgent* a : {everyFrame, slow[0], slow[1], slow[2]})
        ASSERT_TRUE(a->SetDestination(PositionOf(a) + Vector3(0, 0, 15)));
    for (int frame = 0; frame < 30; ++frame) Step();  // under way at full speed

    for (int frame = 0; frame < 60; ++frame) {
        // changeCount differs after a transform has been changed, so comparing it shows who moved
        // in this frame without measuring distances.
        unsigned before[3];
        for (int i = 0; i < 3; ++i) before[i] = slow[i]->transform()->changeCount();
        Step();
        int moved = 0;
        for (int i = 0; i < 3; ++i) moved += slow[i]->transform()->changeCount() != before[i];
        ASSERT_EQ(moved, 1) << "frame " << frame << ": one of the three steps each frame";
    }
    // A slow agent may lag by two frames, 2 * 3.5 / 60 = 0.12 m, so 0.2 m is the allowance.
    for (NavMeshAgent* a : slow)
        EXPECT_NEAR(PositionOf(a).z, PositionOf(everyFrame).z, 0.2f) << "the frames' time is stepped together";

    // Standing at the end, an agent leaves its object alone.
    for (int frame = 0; frame < 60 * 8; ++frame) Step();
    const unsigned still = everyFrame->transform()->changeCount();
    for (int frame = 0; frame < 10; ++frame) Step();
    EXPECT_EQ(everyFrame->transform()->changeCount(), still);
}
