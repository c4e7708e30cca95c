#pragma once
// Meshes the city builds itself, and the conversions its ramps need.
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Mesh.h"

// A skate quarter-pipe on y = 0: flat at the front (-z), curving up to vertical at the back,
// with a deck on top. radius: height of the curve; width along x; segments along the curve.
std::shared_ptr<Mesh> QuarterPipeMesh(float radius, float width, int segments);

std::shared_ptr<const CollisionMesh> CollisionMeshOf(const Mesh& mesh);
std::vector<int> TriangleIndices(const Mesh& mesh);
