/*
 * Supplies the speed step that the base class calls in its update, driven by the vertical axis.
 */
#include "world/PathFollowerVehicle.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/input/Input.h"

void PathFollowerVehicle::UpdateSpeed(float dt) {
    const float v = Input::GetAxis("Vertical");
    // Only the sign of the axis counts. From 10 m/s, a 0.1 s step gives 11 on throttle, 8 on brake
    // and 9.8 when released.
    if (v > 0) forwardSpeed += acceleration * dt;
    else if (v < 0) forwardSpeed -= brakeForce * dt;
    else forwardSpeed -= naturalDeceleration * dt;
    // The floor of zero keeps braking from turning into reverse.
    forwardSpeed = std::clamp(forwardSpeed, 0.0f, maxSpeed);
}

void PathFollowerVehicle::ListFields(FieldTable& t) {
    PathFollowerWithOffset::ListFields(t);
    t("maxSpeed", maxSpeed);
    t("acceleration", acceleration);
    t("brakeForce", brakeForce);
    t("naturalDeceleration", naturalDeceleration);
}
