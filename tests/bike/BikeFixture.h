/*
 * Gives bike tests a small world: held keys reach the bike through an input system, and a physics
 * system moves it in fixed steps over a ground box whose top face lies at y = 0. Tests call
 * MakeBike or SettledBike first, because bike and rb stay null until then, then change keys or
 * velocity and advance time with Frames.
 */
#pragma once
// A bike on a flat ground box, one physics step per frame.
#include <memory>

#include "bike/BikeBuilder.h"
#include "bike/TorvaneBikeController.h"
#include "content/sound/GameSounds.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"

class BikeFixture : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        EngineFixture::SetUp();
        AddGameSounds();  // the bike plays the game's own engine, skid and gear sounds
        Physics::ResetSettings();
        input = std::make_unique<InputSystem>();
        engine->AddSystem(input.get());
        physics = std::make_unique<PhysicsSystem>();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    }
    // The input system leaves the engine before the base class tears down; its memory goes later,
    // with the fixture. The resets keep held keys and changed physics settings out of the next
    // test.
    void TearDown() override {
        physics.reset();
        engine->RemoveSystem(input.get());
        EngineFixture::TearDown();
        Input::Reset();
        Physics::ResetSettings();
    }

    Torvane::TorvaneBikeController* MakeBike(Vector3 position = {0, 0.05f, 0}) {
        Torvane::BikeBuildOptions options;
        options.position = position;
        GameObject* root = Torvane::BikeBuilder::Build(options);
        bike = root->GetComponent<Torvane::TorvaneBikeController>();
        rb = root->GetComponent<Rigidbody>();
        return bike;
    }
    // A bike resting on the ground, rider on.
    Torvane::TorvaneBikeController* SettledBike() {
        MakeBike();
        // 100 steps of 0.02 s give the suspension two seconds to come to rest before control is
        // handed over.
        Frames(100);
        bike->canControl = true;
        return bike;
    }
    void Frames(int n) { Steps(n, kStep); }
    void Hold(KeyCode key, bool down = true) { Input::SetKey(key, down); }
    float ForwardSpeed() const { return bike->localBikeVelocity().z; }

    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsSystem> physics;
    Torvane::TorvaneBikeController* bike = nullptr;
    Rigidbody* rb = nullptr;
};
