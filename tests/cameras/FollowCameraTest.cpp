/*
 * Drives a follow camera rig against real tanks on flat ground. The helpers build a tank that
 * ignores player input and a rig with a pivot and lens below it; tests then set the drive, change
 * view or target and step physics. They cover the swing on reversing, the view cycle and its
 * fallbacks, wall avoidance, target changes and collision kicks. Directions are compared as dot
 * products on the ground plane, where 1 means the same heading and -1 the opposite.
 */
#include <gtest/gtest.h>

#include "CameraScene.h"
#include "cameras/RTC_Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vehicles/CameraMounts.h"
#include "platform/vehicles/TankController.h"
#include "platform/vehicles/TankRig.h"

namespace {
class FollowCameraTest : public CameraScene {
protected:
    void SetUp() override {
        CameraScene::SetUp();
        Ground(400);
    }
    TankController* Tank(Vector3 at = {0, 0.1f, 0}, float heading = 0) {
        GameObject* root = GameObject::Create("Tank");
        root->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
        TankController* tank = AssembleTank(root, TankRigSpec{});
        // Input is cut off so that the tests' own driveInput values are not overwritten. Control
        // and engine must both be on for the tank to answer them.
        tank->useInput = false;
        tank->canControl = tank->engineRunning = true;
        return tank;
    }
    // rig → Pivot → Camera, as the gameplay scenes build it.
    RTC_Camera* Rig(TankController* target) {
        GameObject* root = GameObject::Create("TankCamera");
        // Held inactive until the pivot, modes and target are set, so the rig wakes fully wired.
        root->SetActive(false);
        auto* pivot = GameObject::Create("Pivot", root->transform());
        GameObject::Create("Camera", pivot->transform())->AddComponent<Camera>();
        auto* rig = root->AddComponent<RTC_Camera>();
        rig->pivot = Ref<Transform>(pivot->transform());
        // The modes that could move or switch the view by themselves are off, so a test sees only
        // the changes it asks for.
        rig->TPSAutoFocus = false;
        rig->useFixedCameraMode = rig->useCinematicCameraMode = false;
        rig->playerCar = Ref<TankController>(target);
        root->SetActive(true);
        return rig;
    }
    // The rig's view direction on the ground plane.
    static Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z).normalized(); }
};
}  // namespace

TEST_F(FollowCameraTest, ReversingSwingsTheViewRoundAndPutsTheOrbitBackToTheMiddle) {
    TankController* tank = Tank();
    RTC_Camera* rig = Rig(tank);
    tank->driveInput = 1;
    Steps(100, kStep);
    const Vector3 ahead = Flat(tank->transform()->forward());
    EXPECT_GT(Vector3::Dot(Flat(rig->transform()->forward()), ahead), 0.95f) << "behind the tank, looking ahead";
    // Measured along the tank's heading, a negative distance means that the rig is behind it, here
    // by more than 3 m.
    EXPECT_LT(Vector3::Dot(rig->transform()->position() - tank->transform()->position(), ahead), -3);

    // Turns the orbit off centre first, so that the later zero proves a reset and not an untouched
    // value.
    rig->orbitX = 40;
    Steps(5, kStep);
    tank->driveInput = -1;
    // Counts frames so that the wait ends after about 4 seconds even if the direction never flips.
    // Stopping at the flip lets the orbit be checked at that very moment.
    int frames = 0;
    while (rig->direction == 1 && frames++ < 200) Step(kStep);
    EXPECT_EQ(rig->direction, -1);
    EXPECT_EQ(rig->orbitX, 0) << "the orbit goes back to the middle the moment the tank reverses";
    Steps(150, kStep);
    EXPECT_LT(Vector3::Dot(Flat(rig->transform()->forward()), ahead), -0.95f) << "in front, looking back at it";
    EXPECT_GT(Vector3::Dot(rig->transform()->position() - tank->transform()->position(), ahead), 3);
}

TEST_F(FollowCameraTest, TheCycleSkipsViewsItCannotShow) {
    TankController* tank = Tank();
    RTC_Camera* rig = Rig(tank);
    Steps(2, kStep);
    // Nothing but the chase view: it stays there.
    rig->useHoodCameraMode = rig->useWheelCameraMode = false;
    // Seven changes in a row, to pass over every disabled view more than once instead of just the
    // next one.
    for (int i = 0; i < 7; ++i) {
        rig->ChangeCamera();
        EXPECT_EQ(rig->cameraMode, CameraMode::TPS);
    }
    rig->useTopCameraMode = true;
    rig->ChangeCamera();
    EXPECT_EQ(rig->cameraMode, CameraMode::TOP);
    // With two views on offer the cycle wraps: chase to top, then back to chase.
    rig->ChangeCamera();
    EXPECT_EQ(rig->cameraMode, CameraMode::TPS);
}

TEST_F(FollowCameraTest, AViewWithoutItsMountFallsBackToTheChaseView) {
    TankController* tank = Tank();
    RTC_Camera* rig = Rig(tank);
    Steps(2, kStep);
    // -1 and 99 lie outside the modes. 1 is the hood view, which this tank has no mount for yet,
    // and the others cannot be shown here either.
    for (int mode : {-1, 1, 2, 6, 99}) {
        log.Clear();
        rig->ChangeCamera(mode);
        Step(kStep);
        EXPECT_EQ(rig->cameraMode, CameraMode::TPS) << "mode " << mode;
        EXPECT_EQ(rig->transform()->parent(), nullptr) << "mode " << mode;
        EXPECT_TRUE(log.Contains("is not available here")) << "mode " << mode;
    }
    // With a hood mount the hood view works, and the rig rides it.
    GameObject* hood = GameObject::Create("Hood", tank->transform());
    hood->transform()->SetLocalPosition({0, 2, 1});
    hood->AddComponent<HoodCamera>();
    // Targets the same tank again once the mount exists, so that the rig can take it up before the
    // hood view is asked for.
    rig->SetTarget(tank->gameObject());
    rig->ChangeCamera(1);
    Steps(2, kStep);
    EXPECT_EQ(rig->cameraMode, CameraMode::FPS);
    // Riding the mount means becoming its child, so the fallback must also detach the rig, as
    // checked further down.
    EXPECT_EQ(rig->transform()->parent(), hood->transform());
    // The mount goes away with another vehicle: the rig drops back to the chase view.
    TankController* plain = Tank({20, 0.1f, 0});
    rig->SetTarget(plain->gameObject());
    Steps(2, kStep);
    EXPECT_EQ(rig->cameraMode, CameraMode::TPS);
    // Left attached, the rig would still be carried about by the first tank.
    EXPECT_EQ(rig->transform()->parent(), nullptr);
}

TEST_F(FollowCameraTest, AWallBehindTheTankPullsTheRigInFrontOfIt) {
    TankController* tank = Tank();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 2, -6.5f});
    // 20 wide and reaching from y = -2 to 6, so the rig cannot get a view round or over it and has
    // to come forward.
    wall->AddComponent<BoxCollider>()->size = {20, 8, 1};  // face at z = -6
    RTC_Camera* rig = Rig(tank);
    Steps(30, kStep);
    const Vector3 at = rig->transform()->position();
    EXPECT_NEAR(at.z, -6 + 0.2f, 0.06f) << "0.2 in front of the wall's face (within the collision margin)";
    // A probe of radius 0.1 fits inside the 0.2 gap to the wall, so a hit would mean that the lens
    // is too close to something.
    EXPECT_FALSE(Physics::CheckSphere(at, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        << "the lens is not inside a collider";
    RaycastHit hit;
    // The line towards a point 3 m above the tank's origin may touch the tank itself, so only a
    // hit on the wall counts as a blocked view.
    EXPECT_FALSE(Physics::Linecast(at, tank->transform()->position() + Vector3(0, 3, 0), hit, ~0,
                                   QueryTriggerInteraction::Ignore) &&
                 hit.collider->gameObject() == wall)
        << "the tank is in view";
}

TEST_F(FollowCameraTest, ARigFirstUsedLateSnapsBehindItsTarget) {
    TankController* first = Tank();
    RTC_Camera* rig = Rig(first);
    Steps(150, kStep);  // well past the first second of the game
    // Faces +x, a quarter turn from the first tank, so a rig still easing round from the old
    // heading would fail the check after one step.
    TankController* second = Tank({30, 0.1f, 0}, 90);
    rig->SetTarget(second->gameObject());
    Step(kStep);
    EXPECT_GT(Vector3::Dot(Flat(rig->transform()->forward()), Vector3::right()), 0.95f)
        << "behind the new target at once, not sweeping round from the old heading";
}

TEST_F(FollowCameraTest, ATargetWithoutATankLeavesTheRigIdle) {
    TankController* tank = Tank();
    RTC_Camera* rig = Rig(tank);
    Steps(5, kStep);
    GameObject* bike = GameObject::Create("NotATank");
    // Has a body but no tank controller, so having physics is not enough to become a target.
    bike->AddComponent<Rigidbody>();
    rig->SetTarget(bike);
    EXPECT_FALSE(rig->hasTarget());
    const Vector3 at = rig->transform()->position();
    tank->driveInput = 1;
    Steps(50, kStep);
    // The old tank drives off for a second while the rig stays exactly where it was, so it has let
    // go of it as well.
    EXPECT_EQ(rig->transform()->position(), at);
}

TEST_F(FollowCameraTest, AHardHitKicksThePivotAndTheKickDiesAway) {
    TankController* tank = Tank();
    RTC_Camera* rig = Rig(tank);
    Steps(20, kStep);
    ::Collision hit;
    // The hit is made by hand with one contact, since the kick needs a normal and a relative
    // speed. The same hit is then used twice, at 2 m/s and at 12, one on either side of the 5 m/s
    // limit.
    hit.contacts.push_back(ContactPoint{});
    hit.contacts[0].normal = rig->transform()->right();
    hit.relativeVelocity = rig->transform()->right() * 2;
    rig->Collision(hit);
    EXPECT_EQ(rig->collisionPos, Vector3::zero()) << "a knock under 5 m/s is ignored";
    hit.relativeVelocity = rig->transform()->right() * 12;
    rig->Collision(hit);
    EXPECT_GT(rig->collisionPos.magnitude(), 1);
    // The kick reaches the pivot over the next frames, so the jolt is read after three. Two
    // seconds later the pivot must be back within 0.01 of its rest position.
    Steps(3, kStep);
    EXPECT_GT(rig->pivot->localPosition().magnitude(), 0.2f) << "the view jolts";
    Steps(100, kStep);
    EXPECT_LT(rig->pivot->localPosition().magnitude(), 0.01f) << "and settles";
}
