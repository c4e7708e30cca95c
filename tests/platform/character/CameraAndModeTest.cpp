/*
 * Runs the third-person camera against a real character and physics world, and the input mode
 * object against simulated keys and touches. The camera tests hand the hero's transform to the
 * camera as its target, let frames pass so that it settles, then measure its place, yaw or field
 * of view. Tolerances allow for easing, so the simulated times matter as much as the expected
 * values.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/character/InputMode.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace {
using CameraRig = CharacterFixture;

TEST_F(CameraRig, FollowsBehindAndPullsInFrontOfWalls) {
    Ground();
    auto* hero = Character({0, 0, 0});
    auto* cam = GameObject::Create("Cam")->AddComponent<ThirdPersonCamera>();
    cam->target = Ref<Transform>(hero->transform());
    // With no sideways offset the camera sits straight behind the pivot, so its distance from the
    // pivot can be compared with the distance setting directly.
    cam->shoulderOffset = 0;
    Steps(30);
    Vector3 p = cam->transform()->position();
    EXPECT_NEAR(Vector3::Distance(p, Vector3(0, cam->pivotHeight, 0)), cam->distance, 0.1f);
    // The hero faces +z, so behind it is negative z.
    EXPECT_LT(p.z, -3.0f);
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), Vector3::forward()), 0.9f);

    Box({0, 2, -2}, {6, 4, 0.4f});  // a wall between the character and the camera
    Steps(30);
    p = cam->transform()->position();
    // The wall is 0.4 thick around z = -2, so its near face is at -1.8. The camera has to end up
    // about there or closer, but still behind the hero.
    EXPECT_GT(p.z, -1.9f);
    EXPECT_LT(p.z, 0.0f);

    // Put at a level start far away and turned round: the camera is behind it next frame.
    hero->body()->SetPosition({30, 0, 30});
    // Turned by 180 degrees the hero faces -z, so behind it is now beyond z = 30. A single step
    // follows, which leaves no time for a slow glide across the level.
    hero->body()->SetRotation(Quaternion::Euler(0, 180, 0));
    Step();
    p = cam->transform()->position();
    EXPECT_NEAR(Vector3::Distance(p, Vector3(30, cam->pivotHeight, 30)), cam->distance, 0.1f);
    EXPECT_GT(p.z, 33.0f);
}

TEST_F(CameraRig, LookAxesTurnTheCameraAndAutoBehindSwingsBack) {
    Ground();
    auto* hero = Character({0, 0, 0});
    auto* cam = GameObject::Create("Cam")->AddComponent<ThirdPersonCamera>();
    cam->target = Ref<Transform>(hero->transform());
    Step();
    Input::SetAxisOverride("Look X", 1);  // the right stick pushed right
    Simulate(0.3f);
    Input::ClearAxisOverride("Look X");
    Simulate(0.5f);  // the digital part of the axis settles back to 0
    EXPECT_GT(cam->yaw(), 30.0f);
    // The turn has to stay inside behindWithin, or the swing back tested next would not be due.
    EXPECT_LT(cam->yaw(), cam->behindWithin);

    // Walking off along the world's +z while not looking: the camera comes round behind.
    hero->cameraTransform = Ref<Transform>();
    // With the camera reference cleared, the override is walked in world directions and does not
    // bend as the camera turns.
    hero->SetMoveOverride(Vector3::forward(), false);
    Simulate(4);
    EXPECT_LT(std::abs(Mathf::DeltaAngle(cam->yaw(), hero->transform()->eulerAngles().y)), 5.0f);

    // Walking off sideways: the camera stays, or the walk would turn into a circle.
    const float facingAhead = cam->yaw();
    hero->SetMoveOverride(Vector3::right(), false);
    Simulate(3);
    EXPECT_NEAR(Mathf::DeltaAngle(facingAhead, hero->transform()->eulerAngles().y), 90.0f, 5.0f);
    EXPECT_LT(std::abs(Mathf::DeltaAngle(cam->yaw(), facingAhead)), 15.0f);  // only while the walk bent round

    // The hero is still walking to the right. With the automatic swing off, the yaw the player
    // chose must hold even so.
    cam->autoBehindTarget = false;
    Input::SetAxisOverride("Look X", -1);
    Simulate(0.5f);
    Input::ClearAxisOverride("Look X");
    Simulate(0.5f);
    const float held = cam->yaw();
    Simulate(3);
    EXPECT_NEAR(cam->yaw(), held, 0.01f);
}

TEST_F(CameraRig, AimAndScopePullInAndNarrowThenEaseBack) {
    Ground();
    auto* hero = Character({0, 0, 0});
    auto* go = GameObject::Create("Cam");
    auto* lens = go->AddComponent<Camera>();
    auto* cam = go->AddComponent<ThirdPersonCamera>();
    cam->target = Ref<Transform>(hero->transform());
    cam->shoulderOffset = 0;
    Steps(5);
    const Vector3 pivot(0, cam->pivotHeight, 0);
    cam->SetAim(true);
    Simulate(1);
    EXPECT_NEAR(Vector3::Distance(go->transform()->position(), pivot), cam->aimDistance, 0.1f);
    EXPECT_NEAR(lens->fieldOfView, cam->aimFieldOfView, 0.5f);
    cam->SetScope(true);
    Simulate(1);
    // Aim is still on here, so the scope's field of view has to win over the aim's.
    EXPECT_NEAR(lens->fieldOfView, cam->scopeFieldOfView, 0.5f);
    cam->SetAim(false);
    cam->SetScope(false);
    Simulate(1.5f);
    EXPECT_NEAR(Vector3::Distance(go->transform()->position(), pivot), cam->distance, 0.1f);
    EXPECT_NEAR(lens->fieldOfView, 60, 0.5f);
}

TEST_F(CameraRig, InputModeIsFoundByNameAndCarriesTheTouchControls) {
    auto* canvas = GameObject::Create("WalkingCanvas");
    auto* mode = InputMode::Create();
    mode->touchControls = Ref<GameObject>(canvas);
    Step();
    EXPECT_EQ(GameObject::Find("InputMode"), mode->gameObject());
    EXPECT_TRUE(canvas->activeSelf());
    // Switching the mode object off and on takes the canvas with it, without a step in between.
    mode->gameObject()->SetActive(false);  // the player got into a car
    EXPECT_FALSE(canvas->activeSelf());
    mode->gameObject()->SetActive(true);
    EXPECT_TRUE(canvas->activeSelf());

    mode->touchControlsOnlyForTouch = true;
    Input::SetKey(KeyCode::W, true);
    Step();
    // The key is held for one whole frame so that the device choice can see it.
    Input::SetKey(KeyCode::W, false);
    Step();
    EXPECT_EQ(mode->current(), InputDevice::KeyboardMouse);
    Input::SetTouch(1, {100, 100}, true);
    Step();
    EXPECT_EQ(mode->current(), InputDevice::Touch);
    EXPECT_TRUE(canvas->activeSelf());
    Input::SetTouch(1, {100, 100}, false);
    // The finger is lifted and given two frames before the key goes down, so that the touch no
    // longer counts as the device in use.
    Steps(2);
    Input::SetKey(KeyCode::W, true);
    Steps(2);
    Input::SetKey(KeyCode::W, false);
    EXPECT_EQ(mode->current(), InputDevice::KeyboardMouse);
    EXPECT_FALSE(canvas->activeSelf());
}
}  // namespace
