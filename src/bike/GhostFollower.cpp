#include "bike/GhostFollower.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/path/PathCreator.h"

void GhostFollower::Update() {
    if (!pathSource) return;
    distanceTravelled += speed * Time::deltaTime;
    const VertexPath& path = pathSource->path();
    transform()->SetPositionAndRotation(path.GetPointAtDistance(distanceTravelled, endOfPathInstruction),
                                        path.GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
}

void GhostFollower::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["speed"] = speed;
    out["distanceTravelled"] = distanceTravelled;
}
