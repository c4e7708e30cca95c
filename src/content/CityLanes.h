#pragma once
// The traffic lanes of the city's road grid as closed paths: one round every block, keeping
// left with the block on the left (so each road carries both directions and every corner is
// a turn), and one round the outside of the outer ring road.
#include <vector>

class PathCreator;
class Transform;

struct LaneGrid {
    int blocksPerSide = 4;
    float firstRoad = 0;  // the road line with the lowest x (and z)
    float pitch = 0;      // road line to road line
    float roadWidth = 12;
    float rideHeight = 0.45f;  // a car's origin above the road top when it stands on its wheels
};

std::vector<PathCreator*> BuildLanePaths(const LaneGrid& grid, Transform* parent);
