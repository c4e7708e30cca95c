#pragma once
// Where a position lies against a path: how far along it and how far to its right.
#include "platform/math/Vector3.h"
#include "platform/path/EndOfPathInstruction.h"

class VertexPath;

struct PathSpot {
    float distance = 0;
    float side = 0;  // metres right of the path (negative: left)
};

PathSpot SpotOnPath(const VertexPath& path, Vector3 position, EndOfPathInstruction end);
