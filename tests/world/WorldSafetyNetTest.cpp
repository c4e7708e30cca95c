#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "world/WorldSafetyNet.h"

namespace {
class WorldSafetyNetTest : public EngineFixture {
protected:
    // A slab of ground 20 m wide, and a ball rolling off its edge at 8 m/s.
    void SetUp() override {
        EngineFixture::SetUp();
        physics = std::make_unique<PhysicsSystem>();
        auto* ground = GameObject::Create("Ground");
        ground->AddComponent<BoxCollider>()->size = Vector3(20, 1, 20);
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ball = GameObject::Create("Bike");
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        body = ball->AddComponent<Rigidbody>();
        ball->transform()->SetPosition(Vector3(0, 0.5f, 0));
        net = GameObject::Create("WorldSafetyNet")->AddComponent<WorldSafetyNet>();
        net->watched.push_back(Ref<GameObject>(ball));
        net->halfExtent = 10;
    }
    void TearDown() override {
        physics.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<PhysicsSystem> physics;
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    WorldSafetyNet* net = nullptr;
};
}  // namespace

// A bike ridden off the city once fell for ever (y = -4.8e10 m after a long ride).
TEST_F(WorldSafetyNetTest, WhatFallsBelowTheCityIsBackOnTheGroundAtRest) {
    Simulate(0.5f);
    body->SetVelocity(Vector3(8, 0, 0));
    float lowest = 0;
    for (int i = 0; i < 60 * 10; ++i) {
        Step();
        lowest = std::min(lowest, ball->transform()->position().y);
        if (i == 60 * 5) body->SetVelocity(Vector3(8, 0, 0));  // off the edge again after the rescue
    }
    EXPECT_GE(lowest, net->floorY - 5);  // caught at the bound, not far below
    EXPECT_EQ(net->rescues(), 2);
    EXPECT_TRUE(log.Contains("Bike fell below the city; back at its last safe spot"));
    const Vector3 at = ball->transform()->position();
    EXPECT_LT(std::fabs(at.x), 10.5f);  // the last spot it stood on, inside the ground
    EXPECT_NEAR(at.y, 0.5f, 0.3f);
    EXPECT_LT(body->velocity().magnitude(), 1.0f);
}
