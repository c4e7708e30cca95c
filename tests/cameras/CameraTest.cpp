/*
 * Tests the chase camera of a bike along with three simpler followers: one for a rolling ball, one
 * smooth follower and one for vehicles that report a forward speed. The bike tests build a whole
 * bike on flat ground, hold it at a set speed and read shake, field of view and active rig from
 * the camera controller. The other tests move or turn a bare target and compare the camera's
 * position once it has had time to settle.
 */
#include <gtest/gtest.h>

#include "CameraScene.h"
#include "bike/BikeBuilder.h"
#include "bike/TorvaneBikeController.h"
#include "cameras/BallCameraFollow.h"
#include "cameras/BikeChaseCamera.h"
#include "cameras/CameraController.h"
#include "cameras/IForwardSpeed.h"
#include "cameras/SmoothFollower.h"
#include "cameras/VehicleCameraFollow.h"
#include "content/sound/GameSounds.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using Torvane::CameraController;

class CameraTest : public CameraScene {
protected:
    void ChaseScene() {
        Ground(2000);
        AddGameSounds();
        bike = Torvane::BikeBuilder::Build()->GetComponent<Torvane::TorvaneBikeController>();
        chase = Torvane::BikeChaseCamera::Build(bike);
        // One second for the bike to settle on the ground and the camera behind it before a test
        // measures anything.
        Steps(50, kStep);
    }
    // Frames with the bike held at a forward speed.
    void RideAt(float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Written again before every step, because physics and the bike's own controller would
            // otherwise change the speed between frames.
            bike->bikeReferences.BikeRb->SetVelocity(bike->bikeReferences.Rotator->forward() * speed);
            Step(kStep);
        }
    }
    CameraNoise* ActiveNoise() const { return chase->cameraNoise[static_cast<size_t>(chase->currentCameraIndex)].Get(); }

    Torvane::TorvaneBikeController* bike = nullptr;
    CameraController* chase = nullptr;
};

TEST_F(CameraTest, ChaseCameraLivesAtTheRootNamedAfterItsBike) {
    ChaseScene();
    EXPECT_EQ(chase->gameObject()->name, "CameraController_Bike");
    EXPECT_EQ(chase->transform()->parent(), nullptr);
    EXPECT_EQ(CameraController::RemovePrefix("TorvaneBike", "Torvane"), "Bike");
    // The prefix is removed only from the start of a name, so one that merely contains it comes
    // back whole.
    EXPECT_EQ(CameraController::RemovePrefix("MyTorvane", "Torvane"), "MyTorvane");
    ASSERT_EQ(chase->cameras.size(), 2u);
    EXPECT_TRUE(chase->cameras[0]->gameObject()->activeSelf());
    EXPECT_FALSE(chase->cameras[1]->gameObject()->activeSelf());
}

TEST_F(CameraTest, ShakesOnlyAboveTheThresholdScaledToTopSpeed) {
    ChaseScene();
    chase->speedThresholdForShake = 20;  // top speed 30
    RideAt(19, 3);
    EXPECT_FALSE(chase->isShaking);
    EXPECT_EQ(ActiveNoise()->amplitudeGain, 0);

    RideAt(25, 3);
    EXPECT_TRUE(chase->isShaking);
    // Shake grows from nothing at the threshold to full at top speed: (25 - 20) / (30 - 20) = 0.5.
    EXPECT_NEAR(ActiveNoise()->amplitudeGain, chase->shakeAmplitude * 0.5f, 0.03f);
    EXPECT_NEAR(ActiveNoise()->frequencyGain, chase->shakeFrequency * 0.5f, 0.03f);

    // Below the threshold the gains must return to exactly zero, or the camera would keep the last
    // shake it was given.
    RideAt(19.5f, 3);  // back below the threshold: no shake, gains cleared
    EXPECT_FALSE(chase->isShaking);
    EXPECT_EQ(ActiveNoise()->amplitudeGain, 0);
    EXPECT_EQ(ActiveNoise()->frequencyGain, 0);
}

TEST_F(CameraTest, FieldOfViewSettlesAtMaximumAtTopSpeed) {
    ChaseScene();
    // Riding 5 above top speed shows that the view stops widening at its maximum. 150 frames are 3
    // seconds, enough for the smoothing to settle.
    RideAt(bike->bikeSettings.maxSpeed + 5, 150);
    EXPECT_NEAR(chase->smoothFOV, chase->maxFOV, 0.05f);
    Camera* cam = chase->cameras[0]->GetComponent<Camera>();
    EXPECT_NEAR(cam->fieldOfView, chase->maxFOV, 0.05f);
}

TEST_F(CameraTest, SwitchKeyCyclesRigsAndRetargetingRestores) {
    ChaseScene();
    Input::SetKey(KeyCode::C, true);
    // The key is held for one frame and then released, so the index moves on by one.
    Step(kStep);
    Input::SetKey(KeyCode::C, false);
    Step(kStep);
    EXPECT_EQ(chase->currentCameraIndex, 1);
    EXPECT_FALSE(chase->cameras[0]->gameObject()->activeSelf());
    EXPECT_TRUE(chase->cameras[1]->gameObject()->activeSelf());

    GameObject* hips = GameObject::Create("Hips");
    chase->SetCameratarget(hips->transform(), hips->transform());
    EXPECT_EQ(chase->cameras[0]->follow.Get(), hips->transform());
    // Must bring back the bike's own follow target on the rigs, here read from the second one,
    // after the switch to the hips.
    chase->resetCameratarget();
    EXPECT_EQ(chase->cameras[1]->follow.Get(), bike->bikeReferences.Rotator.Get());
}

TEST_F(CameraTest, RollingTargetStandingStillKeepsItsHeading) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* camObject = GameObject::Create("BallCam");
    auto* follow = camObject->AddComponent<BallCameraFollow>();
    follow->target = ball->transform();
    Steps(100, kStep);
    const Vector3 p = camObject->transform()->position();
    // The ball faces +x after its 90 degree turn, so 7 behind and 4 above puts the camera at (-7,
    // 4, 0).
    EXPECT_NEAR(p.x, -7, 0.01f);
    EXPECT_NEAR(p.y, 4, 0.01f);
    EXPECT_NEAR(p.z, 0, 0.01f);

    // Rolling along +z: the camera swings behind the direction of travel.
    for (int i = 0; i < 150; ++i) {
        // Moves 0.1 a frame, or 5 m/s, without turning the ball, which still faces +x. Only the
        // travel itself can bring the camera round.
        ball->transform()->SetPosition(ball->transform()->position() + Vector3(0, 0, 0.1f));
        Step(kStep);
    }
    const Vector3 behind = camObject->transform()->position() - ball->transform()->position();
    EXPECT_NEAR(behind.x, 0, 0.1f);
    EXPECT_LT(behind.z, -6);
}

TEST_F(CameraTest, RollingFollowerWithoutTargetLogsAndStops) {
    auto* follow = GameObject::Create("BallCam")->AddComponent<BallCameraFollow>();
    Step(kStep);
    EXPECT_TRUE(log.Contains("Camera target not assigned!"));
    // Switching itself off keeps the follower from logging the same error every frame.
    EXPECT_FALSE(follow->enabled());
}

TEST_F(CameraTest, FollowerWithoutPlayerStaysPut) {
    GameObject* cam = GameObject::Create("Follower");
    cam->transform()->SetPosition({3, 4, 5});
    cam->AddComponent<SmoothFollower>();
    Steps(20, kStep);
    // Compared exactly: without a player even a small drift towards the origin is wrong.
    EXPECT_EQ(cam->transform()->position(), Vector3(3, 4, 5));
}

namespace {
// Stands in for a path vehicle, reporting whatever speed the test sets while its object stays
// still. The camera's shift then comes from the reported speed alone.
class FakePathVehicle : public Behaviour, public IForwardSpeed {
    TT_COMPONENT(FakePathVehicle)
    float ForwardSpeed() const override { return speed; }
    float speed = 0;
};
}  // namespace

TEST_F(CameraTest, PathVehicleChaseLeadsWithSpeed) {
    GameObject* car = GameObject::Create("Car");
    auto* vehicle = car->AddComponent<FakePathVehicle>();
    GameObject* cam = GameObject::Create("Cam");
    auto* follow = cam->AddComponent<VehicleCameraFollow>();
    follow->target = car->transform();
    Steps(200, kStep);
    EXPECT_NEAR(cam->transform()->position().z, -6, 0.05f) << "no vehicle speed: plain offset";
    follow->vehicleRb = vehicle;
    vehicle->speed = 10;
    Steps(200, kStep);
    // A speed of 10 counts as a factor of 1, so the camera settles one full speedLeadZ away from
    // its plain offset of -6.
    EXPECT_NEAR(cam->transform()->position().z, -6 - 1 * follow->speedLeadZ, 0.05f);
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), Vector3::forward()), 0.5f);
}
