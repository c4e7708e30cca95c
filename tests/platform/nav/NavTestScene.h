#pragma once
// A fresh engine with an empty navigation mesh, and helpers that lay out ground and obstacles.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "support/EngineFixture.h"

class NavTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NavMesh::Clear();
    }
    void TearDown() override {
        NavMesh::Clear();
        EngineFixture::TearDown();
    }

    static GameObject* Box(const std::string& name, Vector3 center, Vector3 size, const std::string& area) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(center);
        go->AddComponent<NavMeshSource>()->SetBox(Vector3::zero(), size, area);
        return go;
    }
    // A 0.2 m slab whose top is at y = 0, centred on (x, z).
    static GameObject* Ground(float x, float z, float sizeX, float sizeZ,
                              const std::string& area = "Walkable") {
        return Box("Ground", {x, -0.1f, z}, {sizeX, 0.2f, sizeZ}, area);
    }
    // A 2 m tall block standing on the ground.
    static GameObject* Obstacle(float x, float z, float sizeX, float sizeZ) {
        return Box("Obstacle", {x, 1.0f, z}, {sizeX, 2.0f, sizeZ}, "Not Walkable");
    }
    // 40 x 40 m of ground with a wall across the middle (x in [-10, 10], z in [-0.5, 0.5]).
    static void GroundWithWall() {
        Ground(0, 0, 40, 40);
        Obstacle(0, 0, 20, 1);
    }
    static int Mask(const char* area) { return 1 << NavMesh::GetAreaFromName(area); }
};
