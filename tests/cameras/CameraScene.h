#pragma once
// A headless engine with input and physics stepped one physics step a frame, for camera tests.
#include <memory>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"

class CameraScene : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::ResetSettings();
        input = std::make_unique<InputSystem>();
        engine->AddSystem(input.get());
        physics = std::make_unique<PhysicsSystem>();
    }
    void TearDown() override {
        physics.reset();
        engine->RemoveSystem(input.get());
        EngineFixture::TearDown();
        Input::Reset();
    }
    // Flat ground `size` metres across with its top at y = 0.
    void Ground(float size) {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {size, 1, size};
    }

    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsSystem> physics;
};
