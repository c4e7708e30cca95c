#pragma once
// Moves its object along a path at a steady speed, facing along it: a ghost racer or a
// piece of moving scenery.
#include "platform/core/Component.h"
#include "platform/path/EndOfPathInstruction.h"

class PathCreator;

class GhostFollower : public Behaviour {
    TT_COMPONENT(GhostFollower)
    void ListFields(FieldTable& t) override;

    Ref<PathCreator> pathSource;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
    float speed = 10;
    float distanceTravelled = 0;

    void Update() override;
};
