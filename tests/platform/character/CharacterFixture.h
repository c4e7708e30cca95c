/*
 * Wraps each test in an engine with physics and input, and gives it shortcuts for boxes, ground
 * and a hero. Setup builds physics before input, and teardown undoes the work in reverse before
 * the base class finishes.
 */
#pragma once
// An engine with physics and input, a ground box and helpers to place characters.
#include <memory>

#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"

class CharacterFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        physics = std::make_unique<PhysicsSystem>();
        input = std::make_unique<InputSystem>();
        engine->AddSystem(input.get());
    }
    void TearDown() override {
        Input::ClearAxisOverrides();
        // The engine was given a bare pointer, so the system has to be taken out before the
        // unique_ptr destroys it.
        engine->RemoveSystem(input.get());
        input.reset();
        physics.reset();
        EngineFixture::TearDown();
    }
    GameObject* Box(Vector3 center, Vector3 size, Quaternion rot = Quaternion::identity(), const char* tag = nullptr) {
        auto* go = GameObject::Create("Box");
        go->transform()->SetPositionAndRotation(center, rot);
        go->AddComponent<BoxCollider>()->size = size;
        if (tag) go->tag = tag;
        return go;
    }
    // The box is 1 thick, so its centre lies 0.5 below the wanted surface: top = -1.3 puts it at
    // -1.8.
    GameObject* Ground(float top = 0) { return Box({0, top - 0.5f, 0}, {80, 1, 80}); }
    ThirdPersonController* Character(Vector3 at) {
        auto* go = GameObject::Create("Hero");
        go->transform()->SetPosition(at);
        return go->AddComponent<ThirdPersonController>();
    }
    // One frame with the key held, then released.
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        Step();
        // No step follows, so the release is first seen in the caller's next frame.
        Input::SetKey(key, false);
    }

    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<InputSystem> input;
};
