/*
 * Checks a stabilizer that rights a leaning truck past a tilt limit and a follower that moves
 * along a path. The fixture gives each test an empty scene and its own physics system, and its
 * helper builds weightless trucks so that no ground contact or fall disturbs the tilt. Tests set
 * public fields, advance the engine by steps or seconds, then read the tilt, velocity or position.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bike/GhostFollower.h"
#include "bike/MonsterTruckStabilizer.h"
#include "platform/core/Scene.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {
class Stabilizer : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmptyScene();
        physics = std::make_unique<PhysicsSystem>();
    }
    void TearDown() override {
        // Physics goes before the base fixture takes the engine down, the reverse of the order in
        // SetUp.
        physics.reset();
        EngineFixture::TearDown();
    }
    // A truck in the air (no gravity) leaning `degrees` about its forward axis.
    MonsterTruckStabilizer* Truck(float degrees, float x = 0) {
        GameObject* go = GameObject::Create("Truck");
        go->transform()->SetPositionAndRotation(Vector3(x, 20, 0), Quaternion::Euler(0, 0, degrees));
        go->AddComponent<BoxCollider>()->size = Vector3(2, 1, 4);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = 2000;
        rb->useGravity = false;
        auto* s = go->AddComponent<MonsterTruckStabilizer>();
        s->downForce = 0;
        return s;
    }
    std::unique_ptr<PhysicsSystem> physics;
};

TEST_F(Stabilizer, ExactlyAtTheLimitIsLeftAloneAndBeyondItIsRightedBackWithinIt) {
    MonsterTruckStabilizer* atLimit = Truck(30);
    Steps(1, 0.02f);
    const Vector3 com = atLimit->rb->centerOfMass();
    EXPECT_NEAR(atLimit->transform()->TransformDirection(com).y, -0.5f, 1e-3f);
    Steps(10, 0.02f);
    EXPECT_NEAR(atLimit->tilt(), 30, 0.01f);
    EXPECT_NEAR(atLimit->rb->angularVelocity().magnitude(), 0, 1e-4f);

    // Placed 30 units to the side so that it cannot touch the first truck, which is still in the
    // scene.
    MonsterTruckStabilizer* over = Truck(60, 30);
    Steps(1, 0.02f);
    EXPECT_LT(over->tilt(), 60);
    EXPECT_GT(over->rb->angularVelocity().magnitude(), 0);
    // Another 4 seconds (200 × 0.02). The half degree of slack allows it to come to rest right at
    // the 30 degree limit.
    Steps(200, 0.02f);
    EXPECT_LE(over->tilt(), 30.5f);
}

TEST_F(Stabilizer, APressAlongTheBodysDownIsAddedEveryStep) {
    MonsterTruckStabilizer* truck = Truck(0);
    truck->downForce = 10;
    Steps(50, 0.02f);  // one second
    // A press of 10 gives 10 m/s after one second despite the mass of 2000, so it works as an
    // acceleration and not as a force.
    EXPECT_NEAR(truck->rb->velocity().y, -10, 0.3f);
}

TEST_F(Stabilizer, AGhostRidesItsPathAtItsSpeedAndStopsAtTheEndWhenTold) {
    auto* path = GameObject::Create("Route")->AddComponent<PathCreator>();
    PathSettings s;
    s.curve = PathCurve::Linear;
    path->SetPoints({{0, 0, 0}, {0, 0, 20}}, s);
    auto* ghost = GameObject::Create("Ghost")->AddComponent<GhostFollower>();
    ghost->pathSource = Ref<PathCreator>(path);
    ghost->endOfPathInstruction = EndOfPathInstruction::Stop;
    Simulate(1);
    EXPECT_NEAR(ghost->transform()->position().z, 10, 0.2f);
    // Three seconds at about 10 units a second would be 30, past the 20 unit path, so the ghost
    // must be held at the end point.
    Simulate(2);
    EXPECT_NEAR(ghost->transform()->position().z, 20, 1e-3f);
}
}  // namespace
