/*
 * Adds input, physics and a large ground to the engine that EngineFixture provides, and removes
 * them after the test.
 */
#pragma once
// A fresh engine with physics, input and a flat ground, for driving vehicles about.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

class VehicleScene : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::ResetSettings();
        input = std::make_unique<InputSystem>();
        engine->AddSystem(input.get());
        physics = std::make_unique<PhysicsSystem>();
        GameObject* ground = GameObject::Create("Ground");
        // The slab is 1 m thick, so its top face lies at y = 0.
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = Vector3(800, 1, 800);
    }
    void TearDown() override {
        physics.reset();
        // The engine was given a raw pointer, so the system is taken out before it is destroyed.
        engine->RemoveSystem(input.get());
        input.reset();
        Input::Reset();
        EngineFixture::TearDown();
        // Physics settings are global and must not leak into later tests.
        Physics::ResetSettings();
    }

    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsSystem> physics;
};
