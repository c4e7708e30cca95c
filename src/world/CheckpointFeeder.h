#pragma once
// Sends cars to the checkpoint queue: while fewer than `waitingCars` wait their turn, a new
// car starts down the approach path (copied from its template) once the start is clear.
#include "platform/core/Component.h"

class PathCreator;

class CheckpointFeeder : public Behaviour {
    TT_COMPONENT(CheckpointFeeder)
    void ListFields(FieldTable& t) override;

    Ref<GameObject> carTemplate;  // carries a PathFollower
    Ref<PathCreator> approach;
    int waitingCars = 4;
    float interval = 2;
    float clearance = 7;  // room needed at the start of the approach

    // Starts one car if the queue wants one; returns it.
    GameObject* Feed();

    void Start() override;

private:
    int made_ = 0;
};
