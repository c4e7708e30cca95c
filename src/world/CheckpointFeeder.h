#pragma once
// Sends cars to the checkpoint queue: while fewer than `waitingCars` wait their turn, a new
// car starts down the approach path once the start is clear: a checked car parked here when
// there is one, else a copy of the template.
#include <vector>

#include "platform/core/Component.h"

class PathCreator;

class CheckpointFeeder : public Behaviour {
    TT_COMPONENT(CheckpointFeeder)
    static inline Ref<CheckpointFeeder> Instance;
    void ListFields(FieldTable& t) override;

    Ref<GameObject> carTemplate;  // carries a PathFollower
    Ref<PathCreator> approach;
    int waitingCars = 4;
    float interval = 2;
    float clearance = 7;  // room needed at the start of the approach

    // Starts one car if the queue wants one; returns it.
    GameObject* Feed();
    // Takes a checked car out of play until the queue wants one again.
    void Park(GameObject* car);

    void Awake() override { Instance = Ref<CheckpointFeeder>(this); }
    void Start() override;
    void OnDestroy() override;

private:
    int made_ = 0;
    std::vector<Ref<GameObject>> parked_;
};
