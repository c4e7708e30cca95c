#pragma once
// Keeps a ring of traffic round the player: a fixed pool of path-following cars, each put on
// a lane out of the player's sight, taken back once it is far away and put on a lane again.
// Nothing is made or destroyed after the scene starts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Random.h"

class Collider;
class PathCreator;
class PathFollower;

class TrafficSpawner : public Behaviour {
    TT_COMPONENT(TrafficSpawner)
    void ListFields(FieldTable& t) override;
    static inline Ref<TrafficSpawner> Instance;

    std::vector<Ref<PathCreator>> lanes;
    std::vector<Ref<PathFollower>> cars;  // the pool, inactive until placed
    int numberOfCars = 16;
    float checkInterval = 1;
    float recycleDistance = 160;  // further than this from the player: back to the pool
    float minPlaceDistance = 50;
    float maxPlaceDistance = 140;
    float spacing = 14;         // least room between two placed cars
    float unseenDistance = 90;  // nearer than this, a new car must be out of the camera's view
    int triesPerCar = 12;
    // Where the first cars start, so the player meets traffic at once: each on the lane point
    // nearest to its spot.
    std::vector<Vector3> startSpots;

    int activeCount() const;
    // Takes far cars back and places pooled ones; `anywhere` skips the distance and sight rules.
    void Refresh(bool anywhere);
    // Whether a car may appear at `point` now.
    bool CanPlaceAt(Vector3 point, Vector3 player, bool anywhere) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Place(PathFollower& car, Vector3 player, bool anywhere);
    void PlaceOn(PathFollower& car, PathCreator* lane, float along);
    bool PlaceNear(PathFollower& car, Vector3 spot);
    Vector3 PlayerPosition() const;

    Rng rng_{7};
    mutable std::vector<Collider*> nearby_;  // scratch of the spacing check
};
