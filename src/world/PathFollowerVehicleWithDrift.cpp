/*
 * Overrides the base update's hooks for steering speed and drift, both scaled by how close the car
 * is to top speed.
 */
#include "world/PathFollowerVehicleWithDrift.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/math/Mathf.h"

float PathFollowerVehicleWithDrift::SpeedRatio() const {
    // A top speed of zero or less counts as full speed, which avoids dividing by zero.
    return maxSpeed > 0 ? std::min(1.0f, std::max(0.0f, forwardSpeed / maxSpeed)) : 1.0f;
}

float PathFollowerVehicleWithDrift::SideSpeed() const {
    // At 10 of 20 m/s the ratio is 0.5, giving 5 + (2 - 5) * 0.5 = 3.5.
    return baseSideSpeed + (minSideSpeed - baseSideSpeed) * SpeedRatio();
}

void PathFollowerVehicleWithDrift::UpdateDrift(float h, float dt) {
    if (!enableDrift) return;
    // Sliding needs more than half of top speed; otherwise the offset eases back to zero, by
    // default three times as fast as it builds.
    if (std::fabs(h) > driftThreshold && SpeedRatio() > 0.5f)
        driftOffset = Mathf::Lerp(driftOffset, h >= 0 ? driftInfluence : -driftInfluence, std::min(1.0f, dt));
    else driftOffset = Mathf::Lerp(driftOffset, 0, std::min(1.0f, dt * driftRecovery));
}

void PathFollowerVehicleWithDrift::ListFields(FieldTable& t) {
    PathFollowerVehicle::ListFields(t);
    t("driftOffset", driftOffset);
    t("baseSideSpeed", baseSideSpeed);
    t("minSideSpeed", minSideSpeed);
    t("enableDrift", enableDrift);
    t("driftThreshold", driftThreshold);
    t("driftInfluence", driftInfluence);
    t("driftRecovery", driftRecovery);
}
