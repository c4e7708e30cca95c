/*
 * Drives the character controller through input axes, keys and move overrides in a physics world
 * and judges it by where it ends up. Walking, running, jumping, obstacles and swimming each get
 * their own scene. An axis override stays in force until it is cleared or the fixture is torn
 * down, so a hero keeps walking through later Simulate calls unless the test stops it.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/character/SwimmingState.h"

namespace {
using Controller = CharacterFixture;

TEST_F(Controller, WalksForwardStopsJumpsAndLands) {
    Ground();
    auto* hero = Character({0, 0, 0});
    Transform* t = hero->transform();
    Input::SetAxisOverride("Vertical", 1);
    Simulate(1.5f);
    EXPECT_GT(t->position().z, 2.0f);                // about walk speed once accelerated
    EXPECT_LT(t->position().z, 3.2f);
    EXPECT_NEAR(t->position().x, 0, 0.05f);
    EXPECT_NEAR(t->position().y, 0, 0.05f);
    EXPECT_TRUE(hero->isGrounded());
    EXPECT_NEAR(hero->speed(), hero->walkSpeed, 0.1f);

    Input::ClearAxisOverride("Vertical");
    Simulate(0.5f);
    // Half a second is allowed for braking. Only movement after that counts as drift.
    const float stopped = t->position().z;
    Simulate(0.5f);
    EXPECT_NEAR(t->position().z, stopped, 0.01f);
    EXPECT_LT(hero->speed(), 0.01f);

    Tap(KeyCode::Space);
    float top = 0;
    bool left = false;
    // The height is sampled every frame because the top of the jump falls somewhere in between.
    // The 90 frames must also cover the landing, which is checked right after.
    for (int i = 0; i < 90; ++i) {
        Step();
        top = std::max(top, t->position().y);
        left = left || !hero->isGrounded();
    }
    EXPECT_TRUE(left);
    EXPECT_NEAR(top, hero->jumpHeight, 0.2f);
    EXPECT_TRUE(hero->isGrounded());
    EXPECT_NEAR(t->position().y, 0, 0.05f);
}

TEST_F(Controller, RunKeyRunsAndFacesTheWalkDirection) {
    Ground();
    auto* hero = Character({0, 0, 0});
    Input::SetAxisOverride("Horizontal", 1);
    Input::SetKey(KeyCode::LeftShift, true);
    Simulate(1.5f);
    EXPECT_NEAR(hero->speed(), hero->runSpeed, 0.15f);
    EXPECT_GT(hero->transform()->position().x, 4.0f);
    // A dot product above 0.99 means facing within about 8 degrees of the walk direction.
    EXPECT_GT(Vector3::Dot(hero->transform()->forward(), Vector3::right()), 0.99f);
    // The sprint key on top, then alone: both sprint; letting go drops back to a run, then a walk.
    for (bool shift : {true, false}) {
        Input::SetKey(KeyCode::LeftShift, shift);
        Input::SetKey(KeyCode::LeftControl, true);
        Simulate(1);
        EXPECT_NEAR(hero->speed(), hero->sprintSpeed, 0.15f) << "shift " << shift;
        Input::SetKey(KeyCode::LeftControl, false);
        Simulate(1);
        // In the first pass shift is still held, so letting go of control falls back to a run. In
        // the second it is up, so the hero walks.
        EXPECT_NEAR(hero->speed(), shift ? hero->runSpeed : hero->walkSpeed, 0.15f) << "shift " << shift;
    }
}

// One thing in the hero's way, with the outcome expected after five seconds of walking towards +z
// from the origin.
struct Obstacle {
    const char* name;
    Vector3 center, size;
    float tiltDegrees;  // about x: the far side up
    bool passes;        // the character gets past z = 6
    float endHeight;    // feet height at the end when it passes; else the farthest z it may reach
};

TEST_F(Controller, StepsAndGentleSlopesAreClimbedWallsAndSteepSlopesStop) {
    // The limits follow from the boxes. The kerb is 0.3 high around y = 0.15, so its top is at
    // 0.3. The high step is 8 deep around z = 8, so its front is at z = 4, and the wall's front is
    // at 5 - 0.25 = 4.75.
    const Obstacle cases[] = {
        {"kerb step", {0, 0.15f, 8}, {6, 0.3f, 8}, 0, true, 0.3f},
        {"too high step", {0, 0.4f, 8}, {6, 0.8f, 8}, 0, false, 4},
        {"wall", {0, 1.5f, 5}, {6, 3, 0.5f}, 0, false, 4.75f},
        {"gentle ramp", {0, -0.2f, 8}, {6, 1, 10}, -15, true, -1},
        {"steep ramp (its foot at z 7.3)", {0, -0.2f, 8}, {6, 1, 10}, -60, false, 8.0f},
    };
    Ground();
    for (const Obstacle& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = Box(c.center, c.size, Quaternion::Euler(c.tiltDegrees, 0, 0));
        auto* hero = Character({0, 0, 0});
        Input::SetAxisOverride("Vertical", 1);
        Simulate(5);
        const Vector3 p = hero->transform()->position();
        if (c.passes) {
            EXPECT_GT(p.z, 6.0f);
            // A negative endHeight, as for the gentle ramp, means that the exact height is not
            // checked, only that the hero has climbed above 0.5.
            if (c.endHeight >= 0) EXPECT_NEAR(p.y, c.endHeight, 0.05f);
            else EXPECT_GT(p.y, 0.5f);
        } else {
            EXPECT_LT(p.z, c.endHeight);
            EXPECT_LT(p.y, 0.5f);
        }
        // The next case starts at the same spot, so the box and the hero have to be gone before it
        // is built.
        DestroyImmediate(box);
        DestroyImmediate(hero->gameObject());
        Step();
    }
}

TEST_F(Controller, CannotMoveStandsStillButStillFalls) {
    Ground();
    auto* hero = Character({0, 2, 0});
    // Input is held forward the whole time, so staying at z = 0 shows that the flag blocks it,
    // while the drop from 2 m shows that gravity still acts.
    hero->canMove = false;
    Input::SetAxisOverride("Vertical", 1);
    Simulate(1.5f);
    EXPECT_NEAR(hero->transform()->position().z, 0, 0.01f);
    EXPECT_NEAR(hero->transform()->position().y, 0, 0.05f);
}

TEST_F(Controller, MoveOverrideDrivesWithoutInput) {
    Ground();
    auto* hero = Character({0, 0, 0});
    hero->SetMoveOverride(Vector3(0, 0, -1), false);
    Simulate(1);
    EXPECT_LT(hero->transform()->position().z, -1.0f);
    hero->ClearMoveOverride();
    Simulate(0.5f);
    // Taken after a pause for braking, so the last check sees only movement that goes on without
    // the override.
    const float z = hero->transform()->position().z;
    Simulate(0.5f);
    EXPECT_NEAR(hero->transform()->position().z, z, 0.01f);
}

TEST_F(Controller, SwimsInDeepWaterOnlyAndClimbsOutWithAJump) {
    // A pool: floor at -1.3, water up to -0.05, ground at 0 around it.
    Box({0, -1.8f, 0}, {6, 1, 6});
    Box({0, -0.5f, 8}, {30, 1, 10});  // the bank ahead (+z)
    // The water is 1.25 deep around -0.675, so it reaches from the floor at -1.3 up to -0.05. Both
    // the tag and the trigger flag below are part of the setup.
    auto* water = Box({0, -0.675f, 0}, {6, 1.25f, 6}, Quaternion::identity(), "Water");
    water->GetComponent<BoxCollider>()->isTrigger = true;
    auto* hero = Character({0, -1.3f, 0});
    auto* swim = hero->gameObject()->AddComponent<SwimmingState>();
    Simulate(2);
    EXPECT_TRUE(swim->IsSwimming());
    EXPECT_TRUE(hero->isSwimming());
    // The position is at the feet, so a floating hero has them half its height below the surface.
    EXPECT_NEAR(hero->transform()->position().y, -0.05f - hero->height * 0.5f, 0.15f);

    Input::SetAxisOverride("Vertical", 1);
    Simulate(1.5f);
    // Forward is still held, so the jump carries the hero onto the bank. The bank begins at z = 3,
    // and a place beyond 3.5 at height 0 means standing on it.
    Tap(KeyCode::Space);
    Simulate(2);
    EXPECT_FALSE(swim->IsSwimming());
    EXPECT_GT(hero->transform()->position().z, 3.5f);
    EXPECT_NEAR(hero->transform()->position().y, 0, 0.05f);
}

// Same box and depth as the pool above but without the tag, so the hero has to stay standing on
// the floor at -1.3.
TEST_F(Controller, UntaggedTriggerIsNotWater) {
    Ground(-1.3f);
    auto* volume = Box({0, -0.675f, 0}, {6, 1.25f, 6});
    volume->GetComponent<BoxCollider>()->isTrigger = true;
    auto* hero = Character({0, -1.3f, 0});
    auto* swim = hero->gameObject()->AddComponent<SwimmingState>();
    Simulate(1);
    EXPECT_FALSE(swim->IsSwimming());
    EXPECT_NEAR(hero->transform()->position().y, -1.3f, 0.05f);
}
}  // namespace
