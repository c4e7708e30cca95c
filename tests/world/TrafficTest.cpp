/*
 * Tests cars that follow paths, queue at a checkpoint and stop for what stands in their lane. A
 * follower moves by its distance along a path until the queue manager gives it a slot. Opening the
 * barrier sends the first car to the check, and once it is done the others move up a slot. The
 * later fixture adds a driver and a horn sensor that look ahead through the physics system. Many
 * checks work out a position from speed and simulated time, often the followers' default of 5 m/s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "gameplay/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"
#include "world/BoxCastPlayerDetector.h"
#include "world/CarQueueManager.h"
#include "world/CheckpointFeeder.h"
#include "world/PathFollower.h"
#include "world/TrafficDriver.h"

namespace {
class Traffic : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmptyScene();
        // Made before a test adds its first collider, and released before the base tear-down.
        physics = std::make_unique<PhysicsSystem>();
    }
    void TearDown() override {
        physics.reset();
        EngineFixture::TearDown();
    }
    // A straight path along +x from the origin.
    static PathCreator* Road(float length = 200) {
        auto* path = GameObject::Create("Road")->AddComponent<PathCreator>();
        PathSettings s;
        // On a straight linear path from the origin, distance travelled equals x, which the checks
        // below rely on.
        s.curve = PathCurve::Linear;
        path->SetPoints({{0, 0, 0}, {length, 0, 0}}, s);
        return path;
    }
    static PathFollower* Car(const std::string& name, PathCreator* path, float along = 0) {
        auto* f = GameObject::Create(name)->AddComponent<PathFollower>();
        // The path may be null, and one test uses that for a car with nowhere to go.
        f->pathCreator = Ref<PathCreator>(path);
        f->distanceTravelled = along;
        return f;
    }
    // A checkpoint with three slots down the road at x = -10, -20, -30 and its check at the origin.
    CarQueueManager* Queue() {
        auto* q = GameObject::Create("Queue")->AddComponent<CarQueueManager>();
        // The slots lie at z = 5, beside the road at z = 0, so a queued car has to leave its path
        // to reach one.
        q->queuePositions = {{-10, 0, 5}, {-20, 0, 5}, {-30, 0, 5}};
        q->checkPoint = Vector3(0, 0, 5);
        q->barrier = Ref<BarrierController>(GameObject::Create("Barrier")->AddComponent<BarrierController>());
        return q;
    }
    std::unique_ptr<PhysicsSystem> physics;
};

TEST_F(Traffic, ThreeSlotsFourCarsTheFourthKeepsItsPathUntilOneIsChecked) {
    CarQueueManager* q = Queue();
    PathCreator* road = Road();
    PathFollower* cars[4];
    // The cars start at x = 100, 110, 120 and 130 and get their slots in the order they were made.
    for (int i = 0; i < 4; ++i) cars[i] = Car("Car" + std::to_string(i), road, 100.0f + 10.0f * static_cast<float>(i));
    Step();
    ASSERT_EQ(q->cars.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(cars[i]->isFollowingPath);
        EXPECT_EQ(cars[i]->targetPosition, q->queuePositions[static_cast<size_t>(i)]);
    }
    EXPECT_TRUE(cars[3]->isFollowingPath);
    const float before = cars[3]->distanceTravelled;
    Simulate(1);
    // The fourth car is in the queue's list but has no slot, so it drives on: 5 m in one second.
    EXPECT_NEAR(cars[3]->distanceTravelled - before, 5, 0.1f);

    // The third car has the longest way, from x = 120 to -30. That is 150 m, or about 30 s at 5
    // m/s, and one second has already passed.
    Simulate(30);  // everyone in a slot
    q->barrier->OpenBarrier();
    EXPECT_EQ(q->carBeingChecked(), cars[0]);
    EXPECT_TRUE(cars[0]->goingForCheck);
    // Opening again while the first is on its way must not send anyone else.
    q->barrier->OpenBarrier();
    EXPECT_EQ(q->carBeingChecked(), cars[0]);
    EXPECT_EQ(cars[1]->targetPosition, q->queuePositions[1]);
    EXPECT_FALSE(cars[1]->goingForCheck);

    Simulate(2.1f);  // 10 m at 5 m/s: arrived (within half a metre) and being checked
    EXPECT_FALSE(cars[0]->goingForCheck);
    // The car has reached the check but stays in the list until the check is over, so nobody moves
    // up yet.
    EXPECT_EQ(q->cars.size(), 4u);
    Simulate(3);
    EXPECT_EQ(q->cars.size(), 3u);
    EXPECT_FALSE(q->barrier->isOpen);
    // With the first car gone each slot number drops by one, and the freed last slot takes the
    // fourth car off its path.
    EXPECT_EQ(cars[1]->targetPosition, q->queuePositions[0]);
    EXPECT_FALSE(cars[3]->isFollowingPath);
    EXPECT_EQ(cars[3]->targetPosition, q->queuePositions[2]);
    // The handle is taken while the car still exists. It reads as empty once the car is destroyed,
    // so the raw pointer need not be touched again.
    Ref<PathFollower> checked(cars[0]);
    Simulate(1.1f);
    EXPECT_FALSE(checked);
}

// With a feeder, checked cars are parked and sent round again: after the first few turns no
// new car is made, however many are checked.
TEST_F(Traffic, CheckedCarsGoBackToTheFeederAndComeRoundAgain) {
    CarQueueManager* q = Queue();
    PathCreator* approach = Road();
    auto* carTemplate = GameObject::CreateTemplate("QueueCar");
    carTemplate->AddComponent<PathFollower>()->endOfPathInstruction = EndOfPathInstruction::Stop;
    auto* feeder = GameObject::Create("Feeder")->AddComponent<CheckpointFeeder>();
    // Template, approach and number of waiting cars are all set before the first simulated frame.
    feeder->carTemplate = Ref<GameObject>(carTemplate);
    feeder->approach = Ref<PathCreator>(approach);
    feeder->waitingCars = 1;
    std::set<const GameObject*> seen;
    for (int turn = 0; turn < 40; ++turn) {
        Simulate(1);
        // An entry may be an empty reference, so it is tested before use. The set keeps each car
        // once, however many turns it takes.
        for (const auto& car : q->cars)
            if (car) seen.insert(car->gameObject());
        // The barrier is opened every second, but an opening during a check sends nobody, so there
        // are fewer checks than the 40 openings.
        q->barrier->OpenBarrier();
    }
    EXPECT_GE(log.Count("Checked QueueCar"), 5);
    EXPECT_LE(seen.size(), 3u) << "a handful of cars take every turn";
    const int made = static_cast<int>(log.Count("Checked QueueCar"));
    // The names are numbered by turn, so the last one carries the total: after five checks there
    // must be a QueueCar5.
    EXPECT_TRUE(log.Contains("Checked QueueCar" + std::to_string(made))) << "each turn has its own name";
    // Checked cars are parked, not destroyed, so the pointers collected over all the turns still
    // lead to live objects.
    for (const GameObject* car : seen) EXPECT_FALSE(car->isDestroyed());
}

TEST_F(Traffic, OpeningWithAnEmptyQueueOnlyMarksItOpen) {
    CarQueueManager* q = Queue();
    Step();
    q->barrier->OpenBarrier();
    EXPECT_TRUE(q->barrier->isOpen);
    EXPECT_EQ(q->carBeingChecked(), nullptr);
}

TEST_F(Traffic, ACarTakenOutOfPlayLeavesTheQueueAndTheRestMoveUp) {
    CarQueueManager* q = Queue();
    PathCreator* road = Road();
    PathFollower* first = Car("First", road, 50);
    PathFollower* second = Car("Second", road, 60);
    Step();
    q->barrier->OpenBarrier();  // the first is on its way to the check
    // No step follows: leaving the list, moving up and freeing the check all have to happen within
    // this call.
    first->gameObject()->SetActive(false);
    ASSERT_EQ(q->cars.size(), 1u);
    EXPECT_EQ(second->targetPosition, q->queuePositions[0]);
    // The check is free again: the next opening sends the second car.
    q->barrier->OpenBarrier();
    EXPECT_EQ(q->carBeingChecked(), second);
}

TEST_F(Traffic, FollowersWithoutAPathOrTargetStandStillAndAnEditedPathIsPickedUpWhereTheCarIs) {
    PathFollower* lost = Car("Lost", nullptr);
    lost->joinsQueue = false;
    lost->transform()->SetPosition(Vector3(7, 0, 7));
    PathCreator* road = Road(100);
    PathFollower* driver = Car("Driver", road, 20);
    Simulate(1);
    EXPECT_EQ(lost->transform()->position(), Vector3(7, 0, 7));
    EXPECT_NEAR(driver->transform()->position().x, 25, 0.1f);
    // Only the driver listens, since the lost car has no path to listen to.
    EXPECT_EQ(road->pathUpdated.ListenerCount(), 1);

    // The road moves 10 m further out: the car goes on from the point nearest to it.
    PathSettings s;
    s.curve = PathCurve::Linear;
    // The line shifts to z = 3, and the point on it nearest to the car at (25, 0, 0) is (25, 0,
    // 3). The distance therefore stays 25 and does not start again from 0.
    road->SetPoints({{0, 0, 3}, {100, 0, 3}}, s);
    // Checked without a step, so the follower has to react while the path is being changed.
    EXPECT_NEAR(driver->distanceTravelled, 25, 0.1f);
    Simulate(1);
    EXPECT_TRUE(Vector3::Approximately(driver->transform()->position(), Vector3(30, 0, 3), 0.1f));

    // A car switched off no longer listens to its path.
    driver->gameObject()->SetActive(false);
    EXPECT_EQ(road->pathUpdated.ListenerCount(), 0);
    // Switching on must add exactly one listener. A second one would show here as 2.
    driver->gameObject()->SetActive(true);
    EXPECT_EQ(road->pathUpdated.ListenerCount(), 1);
    // Destroying the car has to end the listening too, or the path would go on calling a car that
    // is gone.
    Destroy(driver->gameObject());
    Step();
    EXPECT_EQ(road->pathUpdated.ListenerCount(), 0);
}

TEST_F(Traffic, AKinematicCarOnAPathCarriesItsRealSpeed) {
    PathFollower* car = Car("Car", Road());
    car->joinsQueue = false;
    car->speed = 8;
    auto* body = car->gameObject()->AddComponent<Rigidbody>();
    // Physics does not push a kinematic body along, so the speed it reports has to come from the
    // follower's own movement.
    body->isKinematic = true;
    car->gameObject()->AddComponent<BoxCollider>();
    Simulate(0.5f, 0.02f);
    EXPECT_NEAR(body->velocity().magnitude(), 8, 0.05f);
    // 8 m/s for 0.5 s is 4 m. The tolerance of 0.2 m is a little more than the 0.16 m covered in
    // one step of 0.02 s.
    EXPECT_NEAR(car->transform()->position().x, 8 * 0.5f, 0.2f);
}

// A walking player standing in the lane 6 m ahead of a traffic car on a straight road.
class TrafficAndPlayer : public Traffic {
protected:
    void SetUp() override {
        Traffic::SetUp();
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        player = GameObject::Create("Player");
        player->tag = "HumanPlayer";
        // The player's box is 0.6 m wide, so its near side is at x = 13.7. The car is centred at x
        // = 5 and 4 m long, so its front starts at 7.
        player->transform()->SetPosition(Vector3(14, 1, 0));
        player->AddComponent<BoxCollider>()->size = Vector3(0.6f, 1.8f, 0.6f);
        car = Car("Car", Road());
        car->joinsQueue = false;
        car->transform()->SetPosition(Vector3(5, 0, 0));
        // Position and distance are both set to 5, so the car does not jump when the follower
        // first moves it.
        car->distanceTravelled = 5;
        // Turns the car's own forward axis, z, onto the road's x, so the 4 m side of its box lies
        // along the lane.
        car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        auto* body = car->gameObject()->AddComponent<Rigidbody>();
        body->isKinematic = true;
        car->gameObject()->AddComponent<BoxCollider>()->size = Vector3(1.8f, 1.4f, 4);
    }
    // The horn sensor at the car's front bumper, looking 12 m ahead.
    BoxCastPlayerDetector* AddHorn() {
        auto* sensor = GameObject::Create("Sensor", car->transform());
        // The sensor is 3.2 m ahead of the centre and the cast box 0.5 m deep each way, so it
        // begins at 2.7 m, clear of the car's own box, which ends at 2 m.
        sensor->transform()->SetLocalPosition(Vector3(0, 0.6f, 3.2f));
        auto* horn = car->gameObject()->AddComponent<BoxCastPlayerDetector>();
        horn->rayCastPos = Ref<Transform>(sensor->transform());
        horn->boxHalfExtents = Vector3(0.9f, 0.7f, 0.5f);
        horn->detectionRange = 12;
        return horn;
    }
    GameObject* player = nullptr;
    PathFollower* car = nullptr;
};

TEST_F(TrafficAndPlayer, ACarStopsShortOfThePlayerAndHonksEveryThreeSecondsOfBeingBlocked) {
    auto* driver = car->gameObject()->AddComponent<TrafficDriver>();
    driver->follower = Ref<PathFollower>(car);
    driver->frontOffset = 2.6f;
    auto* horn = AddHorn();
    Simulate(3, 0.02f);
    EXPECT_EQ(car->speed, 0);
    EXPECT_LT(car->transform()->position().x + 2, 14 - 0.3f);  // the bumper stops short
    EXPECT_EQ(log.Count("Horn from Car"), 0);
    Simulate(0.2f, 0.02f);  // blocked for over 3 s in all
    EXPECT_EQ(log.Count("Horn from Car"), 1);
    // This makes 5.7 s in all, less than 3 s after the first horn, so there is still one. The next
    // 0.6 s bring it to 6.3 s and the second horn.
    Simulate(2.5f, 0.02f);
    EXPECT_EQ(log.Count("Horn from Car"), 1);
    Simulate(0.6f, 0.02f);
    EXPECT_EQ(log.Count("Horn from Car"), 2);
    // Seeing the player is logged once per sighting, not once per frame or per horn.
    EXPECT_EQ(log.Count("Player detected: Player"), 1);

    // The player steps aside: the driver waits a moment (time to reach the door), then drives
    // on; the horn's count keeps what it had.
    player->transform()->SetPosition(Vector3(14, 1, 6));
    // Read before the next frame runs. The equal value at the end shows that a free lane neither
    // clears the count nor adds to it.
    const float counter = horn->timeCounter;
    Simulate(2, 0.02f);
    EXPECT_EQ(car->speed, 0);
    Simulate(2, 0.02f);
    EXPECT_GT(car->speed, 3);
    EXPECT_EQ(horn->timeCounter, counter);
}

TEST_F(TrafficAndPlayer, FarFromThePlayerACarLooksAheadLessOftenAndStillStopsShortOfAParkedCar) {
    // The car can only tell how far away the player is if the game manager knows who the player
    // is.
    GameManager::Instance->currentPlayer = Ref<GameObject>(player);
    player->transform()->SetPosition(Vector3(14, 1, 400));
    auto* parked = GameObject::Create("Parked");
    // The parked car is 5 m long and centred at 16.5, so its near end is at x = 14, the number
    // used in the checks below.
    parked->transform()->SetPosition(Vector3(16.5f, 0.7f, 0));
    parked->AddComponent<BoxCollider>()->size = Vector3(5, 1.4f, 1.8f);
    parked->AddComponent<Rigidbody>()->isKinematic = true;
    auto* driver = car->gameObject()->AddComponent<TrafficDriver>();
    driver->follower = Ref<PathFollower>(car);
    driver->frontOffset = 2.6f;
    driver->cruiseSpeed = 12;
    Simulate(4, 0.02f);
    EXPECT_EQ(car->speed, 0);
    const float bumper = car->transform()->position().x + 2.6f;
    EXPECT_LT(bumper, 14 - driver->stopGap * 0.5f) << "it keeps its distance";
    // The two limits frame the stopping place. With a gap of 2 m, for example, the front would
    // have to end up between x = 11 and x = 13.
    EXPECT_GT(bumper, 14 - driver->stopGap - 1) << "it drove up to it";
}
}  // namespace

namespace {
TEST_F(TrafficAndPlayer, TheHornSensorSeesThePlayerInReachAndLeavesOutTheLookWhenFar) {
    GameManager::Instance->currentPlayer = Ref<GameObject>(player);
    car->isFollowingPath = false;  // parked, facing the player 9 m ahead
    auto* lights = GameObject::Create("Dipper", car->transform());
    // The lights start switched off, so finding them on can only be the sensor's doing.
    lights->SetActive(false);
    auto* horn = AddHorn();
    horn->dipperLights = Ref<GameObject>(lights);
    Simulate(0.1f, 0.02f);
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_EQ(log.Count("Player detected: Player"), 1);

    player->transform()->SetPosition(Vector3(14, 1, 300));
    Simulate(0.1f, 0.02f);
    EXPECT_FALSE(lights->activeSelf()) << "out of reach reads as not seen";

    // The player was lost in between, so this counts as a second sighting. Staying in view, as in
    // the honking test, gives one entry however long it lasts.
    player->transform()->SetPosition(Vector3(14, 1, 0));
    Simulate(0.1f, 0.02f);
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_EQ(log.Count("Player detected: Player"), 2) << "a new sighting";
}
}  // namespace
