#pragma once
// The driven path car that slides: steering hard at speed throws the car out of its line
// (and turns its nose with it), and the faster it goes the slower it answers the wheel.
#include "world/PathFollowerVehicle.h"

class PathFollowerVehicleWithDrift : public PathFollowerVehicle {
    TT_COMPONENT(PathFollowerVehicleWithDrift)
    void ListFields(FieldTable& t) override;

    float baseSideSpeed = 5;  // at a standstill
    float minSideSpeed = 2;   // at top speed
    bool enableDrift = true;
    float driftThreshold = 0.7f;  // how hard the wheel must be turned
    float driftInfluence = 2;     // metres
    float driftRecovery = 3;
    float driftOffset = 0;

protected:
    void UpdateDrift(float h, float dt) override;
    float SideSpeed() const override;
    float DriftOffset() const override { return driftOffset; }

private:
    float SpeedRatio() const;
};
