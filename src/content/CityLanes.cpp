#include "content/CityLanes.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/path/PathCreator.h"

namespace {
constexpr float kTurnRadius = 4;     // where a corner's curve starts before the corner
constexpr float kStraightStep = 10;  // points along straights, so the curve keeps straight

// A closed loop through the rectangle's corners in the given order, corners rounded.
std::vector<Vector3> RoundedLoop(const std::vector<Vector3>& corners) {
    std::vector<Vector3> points;
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 c = corners[i];
        const Vector3 in = (c - corners[(i + n - 1) % n]).normalized();
        const Vector3 next = corners[(i + 1) % n];
        const Vector3 out = (next - c).normalized();
        points.push_back(c - in * kTurnRadius);
        points.push_back(c + (out - in) * (kTurnRadius * 0.3f));
        points.push_back(c + out * kTurnRadius);
        const float straight = Vector3::Distance(c, next) - 2 * kTurnRadius;
        for (float s = kStraightStep; s < straight - kStraightStep * 0.5f; s += kStraightStep)
            points.push_back(c + out * (kTurnRadius + s));
    }
    return points;
}

PathCreator* Lane(const std::string& name, const std::vector<Vector3>& corners, Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    auto* path = go->AddComponent<PathCreator>();
    PathSettings settings;
    settings.curve = PathCurve::CatmullRom;
    settings.closed = true;
    settings.spacing = 0.5f;
    path->SetPoints(RoundedLoop(corners), settings);
    return path;
}
}  // namespace

std::vector<PathCreator*> BuildLanePaths(const LaneGrid& g, Transform* parent) {
    auto* holder = GameObject::Create("Lanes", parent);
    std::vector<PathCreator*> lanes;
    const float lane = g.roadWidth * 0.25f, y = g.rideHeight;
    auto road = [&g](int k) { return g.firstRoad + g.pitch * static_cast<float>(k); };
    for (int bz = 0; bz < g.blocksPerSide; ++bz)
        for (int bx = 0; bx < g.blocksPerSide; ++bx) {
            const float x0 = road(bx) + lane, x1 = road(bx + 1) - lane;
            const float z0 = road(bz) + lane, z1 = road(bz + 1) - lane;
            // Anticlockwise from above: +x along the block's lower side, the block on the left.
            lanes.push_back(Lane("Lane" + std::to_string(bx) + "_" + std::to_string(bz),
                                 {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, holder->transform()));
        }
    const float lo = road(0) - lane, hi = road(g.blocksPerSide) + lane;
    // The outer lane of the ring road runs the other way round, the city on its right.
    lanes.push_back(Lane("LaneRing", {{hi, y, lo}, {lo, y, lo}, {lo, y, hi}, {hi, y, hi}}, holder->transform()));
    return lanes;
}
