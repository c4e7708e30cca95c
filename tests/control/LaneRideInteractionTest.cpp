#include <gtest/gtest.h>

#include "control/ControlScene.h"
#include "control/TrafiicVehicleInteraction.h"
#include "control/VehicleEnterMarker.h"
#include "platform/path/PathCreator.h"
#include "world/PathFollowerVehicle.h"

namespace {
// A stand: a ride car (list index 0) on a straight lane along +z, its stand-in (list index 1)
// with the interaction, and the pad that offers it.
class LaneRideInteraction : public ControlScene {
protected:
    void SetUp() override {
        ControlScene::SetUp();
        auto* lane = GameObject::Create("Lane")->AddComponent<PathCreator>();
        PathSettings s;
        s.curve = PathCurve::Linear;
        // The lane starts at z = -100, so distance along it is z + 100, and a sideways offset is
        // simply x.
        lane->SetPoints({{0, 0.45f, -100}, {0, 0.45f, 300}}, s);

        GameObject* car = GameObject::Create("RideCar");
        ride = car->AddComponent<PathFollowerVehicle>();
        ride->pathCreator = Ref<PathCreator>(lane);
        // The follower is disabled and its object inactive, so entering has to switch on both.
        ride->SetEnabled(false);
        exitPoint = GameObject::Create("ExitPoint", car->transform())->transform();
        // A child of the car, so it travels along and marks the place beside the car wherever the
        // ride ends.
        exitPoint->SetLocalPosition(Vector3(-2, 0.5f, 0));
        car->SetActive(false);

        standIn = GameObject::Create("StandIn");
        standIn->transform()->SetPosition(Vector3(1.5f, 0.45f, 20));
        interaction = standIn->AddComponent<TrafiicVehicleInteraction>();
        interaction->myCarIndex = 0;
        interaction->exitPoint = Ref<Transform>(exitPoint);

        pad = GameObject::Create("Pad");
        pad->transform()->SetPosition(Vector3(5, 0, 20));
        auto* trigger = pad->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        // Reaches from x 3.5 to 6.5 and z 18.5 to 21.5, so a walker at (5, 1, 20) stands inside.
        trigger->size = Vector3(3, 3, 3);
        pad->AddComponent<VehicleEnterMarker>()->vehicleIndex = 1;
        interaction->enterPoint = Ref<GameObject>(pad);

        list = GameObject::Create("CarPlayerController")->AddComponent<LoadSelectedCar>();
        list->PayerCars = {Ref<GameObject>(car), Ref<GameObject>(standIn)};
        gm->carPlayerContorller = Ref<GameObject>(list->gameObject());
        Phys(2);
    }
    PathFollowerVehicle* ride = nullptr;
    Transform* exitPoint = nullptr;
    GameObject *standIn = nullptr, *pad = nullptr;
    TrafiicVehicleInteraction* interaction = nullptr;
    LoadSelectedCar* list = nullptr;
};

TEST_F(LaneRideInteraction, ThePadOffersTheStandAndEnteringDrivesTheRealCarFromTheStandInsPlace) {
    PutWalker({5, 1, 20});
    EXPECT_EQ(gm->currentVehicleIndex, 1);
    EXPECT_TRUE(Shown(gm->carEnterBtn));
    gm->CarEnterFuncCall();  // through the vehicle list (no fader here: at once)

    GameObject* car = ride->gameObject();
    EXPECT_TRUE(car->activeSelf());  // the twin is switched back on, not left invisible
    EXPECT_TRUE(ride->enabled());
    EXPECT_EQ(car->transform()->position(), Vector3(1.5f, 0.45f, 20));
    EXPECT_NEAR(ride->distanceTravelled, 120, 0.01f);
    EXPECT_NEAR(ride->currentOffset, 1.5f, 0.01f);
    EXPECT_FALSE(standIn->activeSelf());
    EXPECT_EQ(standIn->transform()->position(), TrafiicVehicleInteraction::kParkedAway);
    EXPECT_FALSE(pad->activeSelf());
    EXPECT_TRUE(Shown(gm->carExitBtn));
    EXPECT_FALSE(Shown(gm->carEnterBtn));
    EXPECT_TRUE(Shown(gm->carPlayerCamera));
    EXPECT_EQ(gm->carPlayerCamera->GetComponent<CarCamera>()->target.Get(), car->transform());
    EXPECT_EQ(gm->currentPlayer.Get(), car);

    // The override holds until it is changed or Input is reset in TearDown, so the throttle stays
    // down for the full 2 s.
    Input::SetAxisOverride("Vertical", 1);
    Phys(100);
    EXPECT_GT(ride->forwardSpeed, 5);
    gm->CarExitFuncCall();  // EXIT goes through the same list entry
    EXPECT_FALSE(ride->enabled());
    // The speed must be cleared on leaving, or the next ride would begin with the old one.
    EXPECT_EQ(ride->forwardSpeed, 0);
    // The exit point has moved with the car by now, so the walker is set down where the ride
    // stopped and not back at the stand.
    EXPECT_TRUE(Vector3::Approximately(walker->transform()->position(), exitPoint->position(), 1e-4f));
    EXPECT_FALSE(Shown(gm->carExitBtn));
    EXPECT_TRUE(pad->activeSelf());
    // The stand gets its car back for the next ride.
    EXPECT_TRUE(standIn->activeSelf());
    EXPECT_EQ(standIn->transform()->position(), Vector3(1.5f, 0.45f, 20));
    EXPECT_FALSE(interaction->isPlayerInCar());
    EXPECT_EQ(gm->currentPlayer.Get(), walker);
}

// The list holds two entries, so 7 is out of range. EnterCar is called directly, and the test then
// checks that no half of the swap took place.
TEST_F(LaneRideInteraction, ATwinIndexOutsideTheVehicleListIsLoggedAndChangesNothing) {
    interaction->myCarIndex = 7;
    EXPECT_FALSE(interaction->EnterCar());
    EXPECT_TRUE(log.Contains("no drivable vehicle at index 7"));
    EXPECT_TRUE(standIn->activeSelf());
    EXPECT_EQ(standIn->transform()->position(), Vector3(1.5f, 0.45f, 20));
    EXPECT_TRUE(pad->activeSelf());
    EXPECT_FALSE(ride->gameObject()->activeSelf());
    EXPECT_EQ(gm->currentPlayerState, CurrentPlayerState::WithoutVehicle);
}
}  // namespace
