#include "world/PathFollowerVehicle.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/input/Input.h"

void PathFollowerVehicle::UpdateSpeed(float dt) {
    const float v = Input::GetAxis("Vertical");
    if (v > 0) forwardSpeed += acceleration * dt;
    else if (v < 0) forwardSpeed -= brakeForce * dt;
    else forwardSpeed -= naturalDeceleration * dt;
    forwardSpeed = std::clamp(forwardSpeed, 0.0f, maxSpeed);
}

void PathFollowerVehicle::DescribeFields(Fields& out) const {
    PathFollowerWithOffset::DescribeFields(out);
    out["maxSpeed"] = maxSpeed;
}
