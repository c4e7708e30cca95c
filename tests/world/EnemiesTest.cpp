/*
 * Checks how an enemy hits its target, what it does when parts of its setup are absent, and when a
 * defeated attacker disappears. Hits are triggered by calling TryHitPlayer with a distance, so no
 * navigation is needed; simulated time between the calls exercises the pause between hits. The
 * push is read from the target's rigidbody and the damage from its health.
 */
#include <gtest/gtest.h>

#include "platform/character/CharacterHealth.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "world/EnemyAggressiveNavMesh.h"
#include "world/MeleeAiPool.h"

namespace {
class Enemies : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::ClearRegistry();
        SceneManager::Register("Here", 0, [] {});
        engine->LoadFirstScene("Here");
    }
    // A standing enemy (no agent) beside a target that has a body and health.
    EnemyAggressiveNavMesh* EnemyBeside(Rigidbody*& body, CharacterHealth*& health) {
        auto* target = GameObject::Create("Target");
        target->transform()->SetPosition({1, 0, 0});
        target->AddComponent<SphereCollider>();
        body = target->AddComponent<Rigidbody>();
        // Without gravity the target doesn't fall, so the push can be checked as purely
        // horizontal.
        body->useGravity = false;
        health = target->AddComponent<CharacterHealth>();
        auto* enemy = GameObject::Create("Enemy")->AddComponent<EnemyAggressiveNavMesh>();
        enemy->player = Ref<Transform>(target->transform());
        return enemy;
    }
};

TEST_F(Enemies, TwoContactsHalfASecondApartGiveOnePushStraightAway) {
    PhysicsSystem physics;
    Rigidbody* body = nullptr;
    CharacterHealth* health = nullptr;
    EnemyAggressiveNavMesh* enemy = EnemyBeside(body, health);
    Step();
    enemy->TryHitPlayer(1);
    Simulate(0.5f);
    // Read before the second call, so it shows the first push alone. The enemy stands at the
    // origin and the target at x = 1, so straight away means +x.
    const Vector3 pushed = body->velocity();
    enemy->TryHitPlayer(1);
    Simulate(0.1f);
    EXPECT_EQ(enemy->hits(), 1);
    EXPECT_EQ(health->currentHealth(), 90);
    EXPECT_GT(pushed.x, 0) << "standing still, it pushes straight away from itself";
    EXPECT_NEAR(pushed.y, 0, 1e-3f);
    // The push acts as an impulse: the speed gained is the force divided by the mass, with no
    // frame time in it.
    EXPECT_NEAR(pushed.magnitude(), enemy->hitForce / body->mass, 0.05f);
    Simulate(0.5f);
    // By now 0.5 + 0.1 + 0.5 = 1.1 s have passed since the hit that landed.
    enemy->TryHitPlayer(1);
    EXPECT_EQ(enemy->hits(), 2) << "a second later it lands again";
    enemy->TryHitPlayer(enemy->hitRange + 0.1f);
    EXPECT_EQ(enemy->hits(), 2);
}

TEST_F(Enemies, NoTargetNoAgentAndABodilessTargetAreSafe) {
    auto* enemy = GameObject::Create("Enemy")->AddComponent<EnemyAggressiveNavMesh>();
    Steps(3);  // no target, no agent
    EXPECT_FALSE(enemy->isChasing);
    auto* ghost = GameObject::Create("Ghost");
    // The ghost has only a transform, with no rigidbody or health, so a call well within reach
    // must still count no hit.
    enemy->player = Ref<Transform>(ghost->transform());
    enemy->TryHitPlayer(0.5f);
    EXPECT_EQ(enemy->hits(), 0) << "nothing to push";
    // Nothing is asserted afterwards: the call only has to return with no agent present.
    enemy->HandleVisuals();
}

TEST_F(Enemies, ADefeatedAttackerIsClearedTenSecondsLater) {
    auto* go = GameObject::Create("Attacker");
    auto* pool = go->AddComponent<MeleeAiPool>();
    Step();
    pool->OnDead();
    // The two waits bracket the delay: still active at 9.9 s, gone by 10.1 s.
    Simulate(9.9f);
    EXPECT_TRUE(go->activeSelf());
    Simulate(0.2f);
    EXPECT_FALSE(go->activeSelf());
}
}  // namespace
