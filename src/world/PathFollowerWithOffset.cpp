/*
 * Moves a car along a path while steering shifts it sideways within a lane. Each update first lets
 * the subclass hooks set speed and drift, then eases the side offset, advances the distance and
 * builds the final pose from the path's pose. Enabling the car recomputes distance and offset from
 * where it stands.
 */
#include "world/PathFollowerWithOffset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/path/PathCreator.h"
#include "world/PathSpot.h"

void PathFollowerWithOffset::OnEnable() { PickUpPathWhereItStands(); }

void PathFollowerWithOffset::PickUpPathWhereItStands() {
    // Parked or handed over somewhere along the lane, the car drives on from there instead of
    // jumping back to where it last was.
    if (!pathCreator) return;
    const PathSpot spot = SpotOnPath(pathCreator->path(), transform()->position(), endOfPathInstruction);
    distanceTravelled = spot.distance;
    // Both offsets get the same value, so the car does not start by sliding sideways. A car
    // standing outside the lane is brought to its edge.
    targetOffset = currentOffset = std::clamp(spot.side, -laneWidth, laneWidth);
    lookAngle = 0;
}

void PathFollowerWithOffset::Update() {
    const float dt = Time::deltaTime;
    if (!pathCreator || dt <= 0) return;
    const float h = Input::GetAxis("Horizontal");
    // The hooks run first because the side speed, the distance step and the drift read below
    // depend on them.
    UpdateSpeed(dt);
    UpdateDrift(h, dt);

    const float side = SideSpeed();
    targetOffset = std::clamp(targetOffset + h * side * dt, -laneWidth, laneWidth);
    // The car closes part of the gap each frame; the cap of 1 stops a long frame from overshooting
    // the target.
    currentOffset += (targetOffset - currentOffset) * std::min(1.0f, std::max(0.0f, dt * side));

    distanceTravelled += forwardSpeed * dt;
    Vector3 p;
    Quaternion r;
    pathCreator->path().GetPoseAtDistance(distanceTravelled, endOfPathInstruction, p, r);
    const float drift = DriftOffset();
    // The nose turns towards the pending side move, and each metre of drift adds 10 degrees.
    const float lookTarget = (targetOffset - currentOffset) * lookAmount + 10 * drift;
    lookAngle += (lookTarget - lookAngle) * std::min(1.0f, std::max(0.0f, dt * lookSpeed));
    // Drift is added after the lane clamp, so a slide can carry the car beyond `laneWidth`.
    transform()->SetPositionAndRotation(p + (r * Vector3::right()) * (currentOffset + drift),
                                        r * Quaternion::AngleAxis(lookAngle, Vector3::up()));
}

void PathFollowerWithOffset::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("forwardSpeed", forwardSpeed);
    t("distanceTravelled", distanceTravelled);
    t("targetOffset", targetOffset);
    t("currentOffset", currentOffset);
    t("lookAngle", lookAngle);
    t.Copied(pathCreator);
    t.Copied(endOfPathInstruction);
    t("laneWidth", laneWidth);
    t("sideSpeed", sideSpeed);
    t("lookAmount", lookAmount);
    t("lookSpeed", lookSpeed);
}
