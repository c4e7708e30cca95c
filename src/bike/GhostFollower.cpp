/*
 * Adds speed times frame time to a running distance each frame and puts the object at that
 * distance along the path, position and rotation together; without a path it stays put.
 */
#include "bike/GhostFollower.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/path/PathCreator.h"

void GhostFollower::Update() {
    if (!pathSource) return;
    distanceTravelled += speed * Time::deltaTime;
    const VertexPath& path = pathSource->path();
    // The distance keeps growing and is not wrapped here, so endOfPathInstruction settles what a
    // value past the end means.
    transform()->SetPositionAndRotation(path.GetPointAtDistance(distanceTravelled, endOfPathInstruction),
                                        path.GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
}

void GhostFollower::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("speed", speed);
    t("distanceTravelled", distanceTravelled);
    t.Copied(pathSource);
    t.Copied(endOfPathInstruction);
}
