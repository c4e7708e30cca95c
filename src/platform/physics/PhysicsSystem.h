#pragma once
// The physics part of the frame: one Bullet world, stepped once per fixed step after every
// FixedUpdate, with contact callbacks right after the step. Create one per engine, after the
// engine:
//     PhysicsSystem physics;   // joins the running engine; leaves it when destroyed
// Colliders and bodies that exist already are picked up. Each scene gets a fresh world: at a
// scene change every pair is forgotten (no exit callbacks) and the kept objects are rebuilt
// into the new world.
#include <memory>

#include "platform/core/Engine.h"

class PhysicsWorld;

class PhysicsSystem final : public EngineSystem {
  public:
    const char* SystemName() const override { return "physics"; }
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system the queries and components use, or null.
    static PhysicsSystem* Current();

    void BeginFrame() override;
    void PhysicsStep(float fixedDeltaTime) override;
    void AdvanceTweens(float deltaTime, float unscaledDeltaTime) override;
    void SceneUnloading() override;
    // Adds the new scene's bodies and colliders to the world while the scene loads, not on
    // the first frame's first query or step.
    void SceneLoaded() override;

    PhysicsWorld& world() { return *world_; }
    int bodyCount() const;
    int colliderCount() const;
    int contactPairCount() const;
    int jointCount() const;

  private:
    std::unique_ptr<PhysicsWorld> world_;
    Engine* engine_ = nullptr;
};
