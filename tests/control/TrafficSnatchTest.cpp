/*
 * Tests taking over a traffic car on foot. Standing at its door makes it gm's target; gm's enter
 * call then moves the matching car from the player's vehicle list to the traffic car's pose,
 * starts the ride there and puts the traffic car away. From then on the ordinary car exit applies.
 * The twin is found by myCarIndex, so entering needs VehicleList to have been built, while the
 * targeting test does without it.
 */
#include <gtest/gtest.h>

#include "control/ControlScene.h"
#include "control/TrafficVehicleSnatcher.h"
#include "platform/vehicles/CarSceneManager.h"

namespace {
class TrafficSnatch : public ControlScene {
protected:
    // A kinematic traffic car with its door trigger (2 x 2 x 3) on its left.
    TrafficVehicleSnatcher* TrafficCar(const std::string& name, Vector3 at, Quaternion heading, int twin) {
        GameObject* root = GameObject::Create(name);
        root->transform()->SetPositionAndRotation(at, heading);
        root->AddComponent<Rigidbody>()->isKinematic = true;
        root->AddComponent<BoxCollider>()->size = Vector3(1.8f, 1.4f, 4.2f);
        GameObject* door = GameObject::Create("EnterPoint", root->transform());
        // For an unrotated car at x = 10 the door zone covers x from 7 to 9 and 1.5 units either
        // way along z.
        door->transform()->SetLocalPosition(Vector3(-2, 0.6f, 0));
        auto* trigger = door->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vector3(2, 2, 3);
        auto* s = root->AddComponent<TrafficVehicleSnatcher>();
        s->myCarIndex = twin;
        return s;
    }
    // The level's vehicle list with one parked car far off.
    CarEnterExit* VehicleList() {
        // Far from the traffic cars used here, so a twin found at their pose must have been moved
        // there.
        CarEnterExit* twin = MakeCar("Twin", {-80, 1, 60}, 0);
        auto* list = GameObject::Create("CarPlayerController")->AddComponent<LoadSelectedCar>();
        list->PayerCars.push_back(Ref<GameObject>(twin->gameObject()));
        gm->carPlayerContorller = Ref<GameObject>(list->gameObject());
        return twin;
    }
};

// A's door covers z from -1.5 to 1.5 and B's from 1 to 4, so walking along z passes through A,
// both, and then B.
TEST_F(TrafficSnatch, WalkingFromOneDoorToAnotherTargetsTheSecondAndLeavingTheFirstKeepsIt) {
    TrafficVehicleSnatcher* a = TrafficCar("A", {10, 0.5f, 0}, Quaternion::identity(), 0);
    TrafficVehicleSnatcher* b = TrafficCar("B", {10, 0.5f, 2.5f}, Quaternion::identity(), 0);
    Phys();
    PutWalker({8, 1, 0.4f});  // in A's door only
    Phys();
    EXPECT_EQ(gm->currentTrafficVehicleToSnatch.Get(), a);
    // The walker's centre is already past A's edge at 1.5, but his capsule still reaches back into
    // it.
    PutWalker({8, 1, 1.9f});  // both doors overlap here: B entered last
    Phys();
    EXPECT_EQ(gm->currentTrafficVehicleToSnatch.Get(), b);
    PutWalker({8, 1, 3.6f});  // out of A, still at B
    Phys();
    // Leaving A must not clear the target, since by now it belongs to B.
    EXPECT_EQ(gm->currentTrafficVehicleToSnatch.Get(), b);
    EXPECT_TRUE(Shown(gm->carEnterBtn));
    PutWalker({30, 1, 30});
    Phys();
    EXPECT_FALSE(gm->currentTrafficVehicleToSnatch);
    EXPECT_FALSE(Shown(gm->carEnterBtn));
}

TEST_F(TrafficSnatch, EnteringDrivesTheTwinAtTheTrafficCarsPoseAndParksTheTrafficCarAway) {
    CarEnterExit* twin = VehicleList();
    // An odd angle, so a rotation that gets lost or snapped to an axis fails the check.
    const Quaternion heading = Quaternion::Euler(0, 37, 0);
    TrafficVehicleSnatcher* traffic = TrafficCar("Traffic", {12, 0.6f, -4}, heading, 0);
    Phys(2);
    // TransformPoint turns the door offset by the heading; adding (-2, 0.5, 0) to the position
    // would miss the rotated door.
    PutWalker(traffic->transform()->TransformPoint(Vector3(-2, 0.5f, 0)));
    Phys();
    // Stops the test here on failure, because the enter call below depends on this target.
    ASSERT_EQ(gm->currentTrafficVehicleToSnatch.Get(), traffic);
    gm->CarEnterFuncCall();  // no fader in this scene: at once

    GameObject* car = twin->gameObject();
    EXPECT_TRUE(car->activeSelf());
    EXPECT_TRUE(Vector3::Approximately(car->transform()->position(), Vector3(12, 0.6f, -4), 1e-4f));
    EXPECT_LT(Quaternion::Angle(car->transform()->rotation(), heading), 0.01f);
    EXPECT_EQ(gm->currentPlayer.Get(), car);
    EXPECT_EQ(gm->playerState, PlayerIn::DrivingCar);
    EXPECT_EQ(CarSceneManager::activePlayerVehicle(), car->GetComponent<CarController>());
    // The twin was parked as kinematic and could not drive unless the entry released it.
    EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(traffic->gameObject()->activeSelf());
    EXPECT_EQ(traffic->transform()->position(), TrafficVehicleSnatcher::kParkedAway);
    EXPECT_FALSE(gm->currentTrafficVehicleToSnatch);
    EXPECT_TRUE(Shown(gm->carExitBtn));
    EXPECT_FALSE(Shown(gm->carEnterBtn));

    // Out again through the twin's own exit.
    Phys(5);
    gm->CarExitFuncCall();
    EXPECT_EQ(gm->playerState, PlayerIn::Walking);
    EXPECT_TRUE(car->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(Shown(gm->carExitBtn));
}

TEST_F(TrafficSnatch, ATwinIndexOutsideTheVehicleListIsLoggedAndChangesNothing) {
    // Only the list is needed, with its single entry, so index 3 is out of range.
    VehicleList();
    TrafficVehicleSnatcher* traffic = TrafficCar("Traffic", {12, 0.6f, -4}, Quaternion::identity(), 3);
    Phys(2);
    // Taken after the scene has settled and compared exactly, so even a small move by the failed
    // attempt would show.
    const Vector3 at = traffic->transform()->position();
    EXPECT_FALSE(traffic->EnterCar());
    EXPECT_TRUE(log.Contains("no drivable car at index 3"));
    EXPECT_TRUE(traffic->gameObject()->activeSelf());
    EXPECT_EQ(traffic->transform()->position(), at);
    EXPECT_EQ(gm->playerState, PlayerIn::Walking);
    EXPECT_EQ(gm->currentPlayerState, CurrentPlayerState::WithoutVehicle);
}
}  // namespace
