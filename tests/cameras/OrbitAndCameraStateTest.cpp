/*
 * Runs the camera components frame by frame on simulated input and checks the pose or lens they
 * end with. The orbit tests share one path: Orbit builds the camera and its target,
 * AllowCameraRotation opens it to input, Drag or an axis override turns it, and the result is
 * compared with the starting rotation. The remaining tests build their own objects and check a
 * delayed flag, a timed field of view and a touch-driven rig. Much of the checking brackets a
 * moment in time, so the simulated durations matter as much as the expected values.
 */
#include <gtest/gtest.h>

#include "cameras/CMTouchInputProvider.h"
#include "cameras/CameraFOVLerp.h"
#include "cameras/CameraOrbitControl.h"
#include "cameras/ControlCameraState.h"
#include "cameras/VirtualCamera.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace {
class OrbitAndCameraStateTest : public UiFixture {
protected:
    // An orbit camera 5 m from a target at the origin, started at the given pitch and yaw.
    CameraOrbitControl* Orbit(float pitch, float yaw) {
        target = GameObject::Create("Stand")->transform();
        GameObject* cam = GameObject::Create("OrbitCamera");
        // The rotation is set before the component gets its first frame, because this is the pose
        // the tests later expect it to return to.
        cam->transform()->SetRotation(Quaternion::Euler(pitch, yaw, 0));
        auto* orbit = cam->AddComponent<CameraOrbitControl>();
        orbit->target = Ref<Transform>(target);
        Step();
        return orbit;
    }
    // A mouse drag of `dx` pixels a frame for `frames` frames, pressed at `at`.
    void Drag(Vector2 at, float dx, int frames) {
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, true);
        // The press gets a frame of its own before any movement, so it is registered at the
        // starting point. The UI test depends on where the press began.
        Step();
        for (int i = 0; i < frames; ++i) {
            at.x += dx;
            Input::SetMousePosition(at);
            Step();
        }
        Input::SetMouseButton(0, false);
        // The release needs a frame too, otherwise a second Drag would look like the same press
        // carried on.
        Step();
    }
    // Null until Orbit has run; tests that build their own rig leave it unused.
    Transform* target = nullptr;
};
}  // namespace

TEST_F(OrbitAndCameraStateTest, AnOrbitLeftAloneGlidesBackExactlyOntoItsStart) {
    CameraOrbitControl* orbit = Orbit(15, 30);
    const Quaternion start = orbit->transform()->rotation();
    orbit->AllowCameraRotation(true);
    Drag({1500, 500}, 20, 20);
    const float away = Quaternion::Angle(orbit->transform()->rotation(), start);
    EXPECT_GT(away, 20) << "the drag turned it";
    // Stops 0.1 s short of the idle time, so the return must not have begun yet.
    Simulate(orbit->idleTimeToReturn - 0.1f);
    EXPECT_NEAR(Quaternion::Angle(orbit->transform()->rotation(), start), away, 0.5f) << "still where the drag left it";
    // Then back at returnSpeed degrees a second, landing exactly on the start.
    float last = Quaternion::Angle(orbit->transform()->rotation(), start);
    // 120 frames are two seconds, which has to be long enough to cover the whole way back at
    // returnSpeed.
    for (int i = 0; i < 120; ++i) {
        Step();
        const float now = Quaternion::Angle(orbit->transform()->rotation(), start);
        // One frame may close at most a sixtieth of returnSpeed; the extra 0.01 degrees absorbs
        // rounding. A snap back to the start would fail here even though the end pose is right.
        EXPECT_LE(last - now, orbit->returnSpeed / 60 + 0.01f);
        last = now;
    }
    EXPECT_EQ(orbit->transform()->rotation(), start);
    // The target sits at the origin, so the position is just the start rotation applied to an arm
    // of length distance pointing backwards.
    EXPECT_EQ(orbit->transform()->position(), start * Vector3(0, 0, -orbit->distance));
}

TEST_F(OrbitAndCameraStateTest, TheRightStickTurnsTheStandAtARate) {
    CameraOrbitControl* orbit = Orbit(15, 30);
    orbit->AllowCameraRotation(true);
    Input::SetAxisOverride("Look X", 1);
    Simulate(0.5f);  // the stick is pushed all the way
    // Measuring starts after half a second of full deflection, so any build-up of the turn is left
    // out. The plain subtraction also needs the yaw not to wrap past 360 in the measured half
    // second.
    const float from = orbit->transform()->eulerAngles().y;
    Simulate(0.5f);
    Input::ClearAxisOverrides();
    EXPECT_NEAR(orbit->transform()->eulerAngles().y - from, orbit->xSpeed * 0.5f, 1) << "xSpeed degrees a second";
}

TEST_F(OrbitAndCameraStateTest, APressThatStartsOverTheUiDoesNotOrbit) {
    CameraOrbitControl* orbit = Orbit(15, 30);
    orbit->AllowCameraRotation(true);
    // The panel is anchored over the left half of the root, so a press at x 300 lands on it and
    // one at x 1500 does not.
    Box(root(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject()->AddComponent<Image>();
    const Quaternion start = orbit->transform()->rotation();
    Drag({300, 500}, 20, 20);  // starts on the panel, slides off it
    EXPECT_EQ(orbit->transform()->rotation(), start);
    // Five frames of 20 pixels are a short drag, yet enough for 5 degrees, and show that the
    // refused press does not block later ones.
    Drag({1500, 500}, 20, 5);  // the next press, off the panel
    EXPECT_GT(Quaternion::Angle(orbit->transform()->rotation(), start), 5);
}

TEST_F(OrbitAndCameraStateTest, APitchBelowTheHorizonStaysBelowIt) {
    CameraOrbitControl* orbit = Orbit(-10, 0);
    orbit->AllowCameraRotation(true);
    // Only 4 pixels in total and purely sideways, so the pitch should stay close to where it
    // began.
    Drag({1500, 500}, 2, 2);
    // Looking up 10 degrees gives a forward y of sin 10, about 0.17. An angle of -10 can also read
    // as 350, and clamping that as it stands would push the camera to its upper limit.
    EXPECT_GT(orbit->transform()->forward().y, 0.1f) << "still looking up, not clamped to the top limit";
    // Rotation not allowed: back to the start.
    orbit->AllowCameraRotation(false);
    Simulate(1);
    EXPECT_EQ(orbit->transform()->rotation(), Quaternion::Euler(-10, 0, 0));
}

TEST_F(OrbitAndCameraStateTest, WalkingCameraSwitchesItsSwingBehindWithTheVehicles) {
    GameObject* player = GameObject::Create("Player");
    GameObject* camObject = GameObject::Create("WalkingCamera");
    camObject->AddComponent<Camera>();
    auto* follow = camObject->AddComponent<ThirdPersonCamera>();
    follow->target = Ref<Transform>(player->transform());
    // Off is the walking setting, the one that must be back some time after leaving a vehicle.
    follow->autoBehindTarget = false;
    auto* state = camObject->AddComponent<ControlCameraState>();
    state->thirdPersonCamera = Ref<ThirdPersonCamera>(follow);
    state->cam = Ref<Behaviour>(follow);
    Step();

    state->ToggleInvCamera(false);  // into a vehicle
    // No frame runs between the toggle and these checks, so both changes have to happen inside the
    // call itself.
    EXPECT_TRUE(follow->autoBehindTarget) << "at once";
    EXPECT_FALSE(follow->enabled());
    state->ToggleInvCamera(true);   // out again
    EXPECT_TRUE(follow->enabled());
    // 1.1 s and then 0.2 s more put one check on each side of the 1.2 s delay.
    Simulate(1.1f);
    EXPECT_TRUE(follow->autoBehindTarget) << "still swinging just after getting out";
    Simulate(0.2f);
    EXPECT_FALSE(follow->autoBehindTarget) << "1.2 s later";

    // Off and on again within 1.2 s: the first clear must not cut the second ride short.
    state->ToggleInvCamera(false);
    state->ToggleInvCamera(true);
    Simulate(0.6f);
    state->ToggleInvCamera(false);
    // Getting out would have cleared the flag at 1.2 s. Getting in again came at 0.6 s, and this
    // runs on to 1.4 s, past the moment the old clear was due.
    Simulate(0.8f);
    EXPECT_TRUE(follow->autoBehindTarget) << "in a vehicle again: the earlier clear was cancelled";
    state->ToggleInvCamera(true);
    Simulate(1.1f);
    EXPECT_TRUE(follow->autoBehindTarget);
    Simulate(0.2f);
    EXPECT_FALSE(follow->autoBehindTarget);
}

TEST_F(OrbitAndCameraStateTest, ZoomInOpensTheFieldOfViewFromNothing) {
    GameObject* go = GameObject::Create("Shot");
    // Kept inactive while it is set up, so the zoom starts only once its camera and target angle
    // are in place.
    go->SetActive(false);
    auto* lens = go->AddComponent<Camera>();
    auto* zoom = go->AddComponent<CameraFOVLerp>();
    zoom->targetCamera = Ref<Camera>(lens);
    zoom->targetFOV = 50;
    go->SetActive(true);
    // Read before any frame has run: activation alone must close the lens, or one frame would show
    // the full view.
    EXPECT_LT(lens->fieldOfView, 1);
    Simulate(0.5f);
    // Halfway through a one-second linear opening, 50 gives 25. A frame is worth about 0.8
    // degrees, so the tolerance allows a frame or so of offset.
    EXPECT_NEAR(lens->fieldOfView, 25, 1.5f);
    Simulate(0.6f);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 50);
}

TEST_F(OrbitAndCameraStateTest, TouchOrbitTurnsTheRigAndKeepsItsHeightInRange) {
    GameObject* bike = GameObject::Create("Bike");
    GameObject* rigObject = GameObject::Create("ChaseCam");
    rigObject->AddComponent<Camera>();
    rigObject->AddComponent<OrbitalFollow>()->followOffset = Vector3(0, 1.9f, -4.5f);
    auto* touch = rigObject->AddComponent<CMTouchInputProvider>();
    touch->useCustomInput = false;
    auto* rig = rigObject->AddComponent<VirtualCamera>();
    rig->follow = rig->lookAt = Ref<Transform>(bike->transform());
    // Next to no damping, so the final comparison measures the orbit and not the lag of the rig
    // behind it.
    rig->positionDamping = rig->headingDamping = 0.001f;
    Step();
    Input::SetAxisOverride("Mouse X", 1);
    // Ten times the sideways input, held for three seconds, to drive the height hard into its
    // limit.
    Input::SetAxisOverride("Mouse Y", 10);
    Simulate(3);
    Input::ClearAxisOverrides();
    Simulate(2);
    auto* orbital = rigObject->GetComponent<OrbitalFollow>();
    EXPECT_GT(orbital->xAxisValue, 90) << "turned round the bike";
    EXPECT_LE(orbital->followOffset.y, touch->maxY + 1e-4f);
    // Together with the check above, this shows that the limit is both reached and not exceeded.
    EXPECT_NEAR(orbital->followOffset.y, touch->maxY, 0.01f) << "however long the drag";
    const Vector3 seen = rigObject->transform()->position() - bike->transform()->position();
    // The bike is unrotated, so the orbit angle about the vertical is the only turn applied to the
    // offset.
    const Vector3 expected = Quaternion::AngleAxis(orbital->xAxisValue, Vector3::up()) * orbital->followOffset;
    EXPECT_LT((seen - expected).magnitude(), 0.05f) << "the rig sits where the orbit puts it";
}
