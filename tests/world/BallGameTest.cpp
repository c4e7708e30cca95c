/*
 * Checks a ball's speed, knocks, jumping and visible rolling on a flat floor in an otherwise empty
 * scene. Speed and knocks are tested by calling the controller's own methods directly, with the
 * speed or input fields set by hand; jumping and rolling also need engine frames. The tests that
 * depend on the rigidbody create a local PhysicsSystem before the ball and keep it for the whole
 * test body.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "world/BallController.h"

namespace {
class BallGame : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::ClearRegistry();
        SceneManager::Register("Here", 0, [] {});
        engine->LoadFirstScene("Here");
    }
    // A ball resting on a floor, facing +z.
    BallController* Ball() {
        auto* floor = GameObject::Create("Floor");
        floor->AddComponent<BoxCollider>()->size = Vector3(100, 1, 100);
        // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a ball of radius 0.5
        // rests with its centre at 0.5.
        floor->transform()->SetPosition({0, -0.5f, 0});
        auto* go = GameObject::Create("Ball");
        go->layer = 2;  // its own ground ray skips it
        go->transform()->SetPosition({0, 0.5f, 0});
        go->AddComponent<SphereCollider>();
        go->AddComponent<Rigidbody>();
        return go->AddComponent<BallController>();
    }
};

TEST_F(BallGame, SpeedRisesBrakesAndCoastsAtItsOwnRates) {
    BallController* ball = Ball();
    ball->inputV = 1;
    // 90 steps are 1.5 s, so reaching 12 m/s means 8 m/s² of acceleration. Braking from 10 m/s in
    // 0.5 s means 20 m/s², and the next 0.5 s at 8 m/s² gives the -4 expected in reverse.
    for (int i = 0; i < 90; ++i) ball->StepSpeed(1.0f / 60);
    EXPECT_NEAR(ball->currentSpeed, 12, 1e-3f) << "full forward from rest: 12 m/s after 1.5 s";
    ball->currentSpeed = 10;
    ball->inputV = -1;
    for (int i = 0; i < 30; ++i) ball->StepSpeed(1.0f / 60);
    EXPECT_NEAR(ball->currentSpeed, 0, 1e-3f) << "braking from 10 m/s takes 0.5 s";
    for (int i = 0; i < 30; ++i) ball->StepSpeed(1.0f / 60);
    EXPECT_NEAR(ball->currentSpeed, -4, 1e-2f) << "then reverse builds at the acceleration rate";
    ball->currentSpeed = 12;
    ball->inputV = 0;
    // Coasting loses 3 m/s², so 239 steps leave 0.05 m/s and the 240th brings the ball to rest.
    // Checking both sides pins the stop to one frame.
    for (int i = 0; i < 239; ++i) ball->StepSpeed(1.0f / 60);
    EXPECT_GT(ball->currentSpeed, 0);
    ball->StepSpeed(1.0f / 60);
    EXPECT_NEAR(ball->currentSpeed, 0, 1e-3f) << "coasting from 12 m/s stops after 4 s";
}

TEST_F(BallGame, AFrontalKnockStopsOrSlowsAndAGlancingOneDoesNothing) {
    PhysicsSystem physics;
    BallController* ball = Ball();
    Step();
    struct Case {
        float impact;
        Vector3 toContact;
        float speedAfter;
    } cases[] = {
        {9, {0, 0, 0.5f}, 0},            // head-on, strong: stops (and bounces)
        {6, {0, 0, 0.5f}, 4},            // head-on, milder: keeps 40 %
        {9, {0.5f, 0, 0.2f}, 10},        // more than 60 degrees off the facing
        {3, {0, 0, 0.5f}, 10},           // too soft to matter
    };
    for (const Case& c : cases) {
        // React changes the speed, so each case has to start again from 10.
        ball->currentSpeed = 10;
        ball->React(c.impact, c.toContact, Vector3(0, 0, -1));
        EXPECT_NEAR(ball->currentSpeed, c.speedAfter, 1e-4f) << c.impact << " m/s";
    }
    ball->React(9, {0, 0, 0.5f}, Vector3(0, 0, -1));
    Step(Time::fixedDeltaTime);
    EXPECT_LT(ball->rb->velocity().z, 0) << "the strong knock bounces it back";
}

TEST_F(BallGame, ASecondJumpWithinHalfASecondDoesNothing) {
    PhysicsSystem physics;
    BallController* ball = Ball();
    Simulate(0.2f);
    ASSERT_TRUE(ball->isGrounded);
    EXPECT_TRUE(ball->TryJump());
    Simulate(0.3f);
    // Set by hand so that the refusal comes from the time since the first jump, 0.3 s, and not
    // from being airborne. The next try comes at 0.6 s, past the half second.
    ball->isGrounded = true;  // even back on the ground
    EXPECT_FALSE(ball->TryJump());
    Simulate(0.3f);
    ball->isGrounded = true;
    EXPECT_TRUE(ball->TryJump());
}

TEST_F(BallGame, TheModelRollsForwardsAndBackwardsTheRightWayRound) {
    BallController* ball = Ball();
    auto* model = GameObject::Create("Model", ball->transform());
    ball->visualMesh = Ref<Transform>(model->transform());
    Step();
    for (float dir : {1.0f, -1.0f}) {
        model->transform()->SetRotation(Quaternion::identity());
        // Matching the stored position to the current one makes the next frame see a move of
        // exactly 0.1. At radius 0.5 that is 0.2 rad of roll, which shifts the top by about 0.2,
        // well over the 0.1 asked for.
        ball->lastPosition = ball->transform()->position();
        ball->transform()->SetPosition(ball->transform()->position() + Vector3(0, 0, 0.1f * dir));
        Step();
        // The top of a ball rolling towards +z moves towards +z.
        const Vector3 top = model->transform()->rotation() * Vector3::up();
        EXPECT_GT(top.z * dir, 0.1f) << dir;
    }
}
}  // namespace
