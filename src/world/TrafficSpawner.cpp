/*
 * Keeps a pool of cars moving round the player by switching them off when far away and placing
 * them again on a lane. Start seats the first cars on their spots and fills the rest, then a
 * repeating Refresh recycles and refills. A refill goes through Place, which draws random lane
 * points until CanPlaceAt accepts one. Place and PlaceNear both finish in PlaceOn, where a car
 * gets its path, its pose and its activation. The cars' active flags are the pool's state:
 * activeCount counts them afresh, so no separate tally has to be kept in step.
 */
#include "world/TrafficSpawner.h"

#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/HumanSpawner.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "world/PathFollower.h"

namespace {
// A snatched car waits out of the world until the player is on foot again.
bool ParkedAway(const GameObject& car) { return car.transform()->position().y > 1000; }
}  // namespace

void TrafficSpawner::Awake() {
    // The first spawner to wake keeps the role; a later one leaves Instance alone.
    if (!Instance) Instance = Ref<TrafficSpawner>(this);
}

void TrafficSpawner::OnDestroy() {
    // The reference is cleared by its owner alone, so destroying a second spawner does not take
    // the first one away.
    if (Instance.Get() == this) Instance = Ref<TrafficSpawner>();
}

void TrafficSpawner::Start() {
    if (lanes.empty()) Debug::LogWarning("TrafficSpawner: no lanes, the streets stay empty");
    size_t next = 0;
    for (const Vector3& spot : startSpots) {
        while (next < cars.size() && !cars[next]) ++next;
        // The index moves on after a successful placement, so a car that found no lane is offered
        // to the next spot.
        if (next < cars.size() && PlaceNear(*cars[next], spot)) ++next;
    }
    // The first fill happens behind the opening fade, so it may put cars in view.
    Refresh(true);
    InvokeRepeating("Refresh", checkInterval, checkInterval, [this] { Refresh(false); });
}

// Falls back from the game manager's player to the human spawner's, then to the world origin. With
// neither present, the distances in Refresh are measured from the origin.
Vector3 TrafficSpawner::PlayerPosition() const {
    if (GameManager::Instance && GameManager::Instance->currentPlayer)
        return GameManager::Instance->currentPlayer->transform()->position();
    if (HumanSpawner::Instance && HumanSpawner::Instance->activePlayer)
        return HumanSpawner::Instance->activePlayer->transform()->position();
    return Vector3::zero();
}

int TrafficSpawner::activeCount() const {
    int n = 0;
    for (const auto& c : cars) n += c && c->gameObject()->activeSelf();
    return n;
}

void TrafficSpawner::Refresh(bool anywhere) {
    const Vector3 player = PlayerPosition();
    const bool walking = !GameManager::Instance || GameManager::Instance->playerState == PlayerIn::Walking;
    for (auto& car : cars)
        if (car && car->gameObject()->activeSelf() &&
            Vector3::Distance(car->transform()->position(), player) > recycleDistance)
            car->gameObject()->SetActive(false);
    // Counted after the far cars are switched off, so their places can be refilled in this same
    // pass, possibly by the same cars.
    int active = activeCount();
    for (auto& car : cars) {
        if (active >= numberOfCars) break;
        if (!car || car->gameObject()->activeSelf()) continue;
        // A car held high above the world stays out of the draw until the player walks; without a
        // GameManager the player counts as walking.
        if (ParkedAway(*car->gameObject()) && !walking) continue;
        if (Place(*car, player, anywhere)) ++active;
    }
}

bool TrafficSpawner::CanPlaceAt(Vector3 point, Vector3 player, bool anywhere) const {
    // Cars near the point come from the physics broadphase, not a walk over the whole pool.
    constexpr float kCarReach = 4;  // from a car's origin to the far end of its body
    // The sphere touches bodies while the rule compares origins, hence the wider radius. With
    // spacing 14 it is 18 m: a car whose origin is 13 m away refuses the point, one at 15 m may be
    // found but does not.
    Physics::OverlapSphere(point, spacing + kCarReach, nearby_, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    for (const Collider* c : nearby_)
        if (const auto* other = c->GetComponentInParent<PathFollower>();
            other && Vector3::Distance(other->transform()->position(), point) < spacing)
            return false;
    // The spacing rule above holds even for the first fill.
    if (anywhere) return true;
    const float d = Vector3::Distance(point, player);
    if (d < minPlaceDistance || d > maxPlaceDistance) return false;
    // With the default distances, 140 m is the outer limit, 90 to 140 m passes here without a look
    // at the camera, and 50 to 90 m goes on to the view test.
    if (d >= unseenDistance) return true;
    // Near enough to be noticed popping up: only behind the camera or well off its edge.
    const Camera* cam = Camera::main();
    if (!cam) return true;
    const Vector3 toPoint = (point - cam->transform()->position()).normalized();
    // A field of view of 60 gives 30 + 25 = 55 degrees, whose cosine is about 0.57. A point
    // straight ahead has a dot product of 1 and is refused; one square to the side has 0 and
    // passes.
    const float halfView = (cam->fieldOfView * 0.5f + 25) * Mathf::Deg2Rad;
    return Vector3::Dot(toPoint, cam->transform()->forward()) < Mathf::Cos(halfView);
}

bool TrafficSpawner::Place(PathFollower& car, Vector3 player, bool anywhere) {
    if (lanes.empty()) return false;
    for (int attempt = 0; attempt < triesPerCar; ++attempt) {
        PathCreator* lane = lanes[static_cast<size_t>(rng_.Range(0, static_cast<int>(lanes.size())))].Get();
        // An empty lane entry uses up one of the tries.
        if (!lane) continue;
        const VertexPath& path = lane->path();
        const float along = rng_.Range(0.0f, path.length());
        const Vector3 point = path.GetPointAtDistance(along, car.endOfPathInstruction);
        if (!CanPlaceAt(point, player, anywhere)) continue;
        PlaceOn(car, lane, along);
        return true;
    }
    // The car stays in the pool and gets another chance at the next Refresh.
    return false;
}

bool TrafficSpawner::PlaceNear(PathFollower& car, Vector3 spot) {
    PathCreator* best = nullptr;
    float bestAlong = 0, bestDistance = Mathf::Infinity;
    for (const auto& lane : lanes) {
        if (!lane) continue;
        const float along = lane->path().GetClosestDistanceAlongPath(spot);
        const float d = Vector3::Distance(lane->path().GetPointAtDistance(along), spot);
        // The strict comparison lets the earlier lane win a tie.
        if (d < bestDistance) {
            best = lane.Get();
            bestAlong = along;
            bestDistance = d;
        }
    }
    if (!best) return false;
    PlaceOn(car, best, bestAlong);
    return true;
}

void TrafficSpawner::PlaceOn(PathFollower& car, PathCreator* lane, float along) {
    Vector3 point;
    Quaternion rotation;
    lane->path().GetPoseAtDistance(along, car.endOfPathInstruction, point, rotation);
    car.SetPath(lane);
    car.distanceTravelled = along;
    car.transform()->SetPositionAndRotation(point, rotation);
    if (auto* body = car.GetComponent<Rigidbody>()) {
        body->SetPosition(point);
        body->SetRotation(rotation);
    }
    // Activation comes last, so whatever runs on enabling finds the new path, distance and pose
    // already in place.
    car.gameObject()->SetActive(true);
}

void TrafficSpawner::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("numberOfCars", numberOfCars);
    t.Show("active", [this] { return activeCount(); });
    t.Show("lanes", [this] { return static_cast<int>(lanes.size()); });
    t.Copied(lanes);
    t.Copied(cars);
    t.Copied(checkInterval);
    t.Copied(recycleDistance);
    t.Copied(minPlaceDistance);
    t.Copied(maxPlaceDistance);
    t.Copied(spacing);
    t.Copied(unseenDistance);
    t.Copied(triesPerCar);
    t.Copied(startSpots);
}
