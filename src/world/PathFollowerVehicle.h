#pragma once
// A path car the player drives: the vertical axis speeds it up or brakes it (it rolls to a
// stop when let go), the horizontal axis steers it across its lane.
#include "world/PathFollowerWithOffset.h"

class PathFollowerVehicle : public PathFollowerWithOffset {
    TT_COMPONENT(PathFollowerVehicle)
    void ListFields(FieldTable& t) override;
    PathFollowerVehicle() { forwardSpeed = 0; }

    float maxSpeed = 20;
    float acceleration = 10;
    float brakeForce = 20;
    float naturalDeceleration = 2;

    void KillEngine() override { forwardSpeed = 0; }

protected:
    void UpdateSpeed(float dt) override;
};
