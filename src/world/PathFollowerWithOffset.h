#pragma once
// A car on a designer's path that the player steers across its lane with the horizontal axis,
// at a constant forward speed. The offset eases after the steering and the nose turns towards
// where the car is sliding. The player-driven path vehicles build on it.
#include "platform/core/Component.h"
#include "platform/path/EndOfPathInstruction.h"

class PathCreator;

class PathFollowerWithOffset : public Behaviour {
    TT_COMPONENT(PathFollowerWithOffset)
    void ListFields(FieldTable& t) override;

    Ref<PathCreator> pathCreator;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
    float forwardSpeed = 5;
    float laneWidth = 3;  // metres either side of the path
    float sideSpeed = 5;
    float lookAmount = 25;  // degrees of heading per metre still to slide
    float lookSpeed = 5;
    float distanceTravelled = 0;
    float targetOffset = 0, currentOffset = 0, lookAngle = 0;

    // Stops the car where it is (the player got out).
    virtual void KillEngine() {}

    void OnEnable() override;
    void Update() override;

protected:
    virtual void UpdateSpeed(float /*dt*/) {}
    virtual void UpdateDrift(float /*h*/, float /*dt*/) {}
    virtual float SideSpeed() const { return sideSpeed; }
    virtual float DriftOffset() const { return 0; }

private:
    void PickUpPathWhereItStands();
};
