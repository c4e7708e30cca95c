#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/character/CharacterHealth.h"
#include "platform/character/HitScanGun.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/LineRenderer.h"

namespace {
using Combat = CharacterFixture;

TEST_F(Combat, HealthRaisesDeathOnceAndIgnoresLaterOrEmptyHits) {
    auto* go = GameObject::Create("Hero");
    auto* health = go->AddComponent<CharacterHealth>();
    int deaths = 0, changes = 0;
    health->onDeath.AddListener([&] { ++deaths; });
    health->onHealthChanged.AddListener([&](int, int) { ++changes; });
    health->ApplyDamage({0, {}});
    health->ApplyDamage({-20, {}});
    EXPECT_EQ(health->currentHealth(), 100);
    EXPECT_EQ(changes, 0);
    health->ApplyDamage({60, {}});
    EXPECT_EQ(deaths, 0);
    health->ApplyDamage({60, Ref<GameObject>(go)});
    EXPECT_EQ(health->currentHealth(), 0);
    EXPECT_TRUE(health->isDead());
    EXPECT_EQ(deaths, 1);
    health->ApplyDamage({60, {}});
    health->Heal(50);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(health->currentHealth(), 0);
    health->ResetHealth();
    EXPECT_FALSE(health->isDead());
    health->ApplyDamage({100, {}});
    EXPECT_EQ(deaths, 2);
}

// A target that records what hit it.
class Target : public Behaviour, public IDamageAbleItem {
    TT_COMPONENT(Target)
    int total = 0;
    Ref<GameObject> lastSender;
    void ApplyDamage(const DamageData& d) override {
        total += d.damage;
        lastSender = d.sender;
    }
};

TEST_F(Combat, GunRaycastDamagesTheFirstDamageableThroughParentsNotItsOwner) {
    // The shooter's own capsule surrounds the muzzle: the ray must pass through it.
    auto* shooter = GameObject::Create("Shooter");
    shooter->AddComponent<CapsuleCollider>();
    auto* muzzle = GameObject::Create("Muzzle", shooter->transform());
    auto* gun = muzzle->AddComponent<HitScanGun>();
    gun->readInput = false;
    // The target's collider sits on a child; the damageable is on its root.
    auto* target = GameObject::Create("Dummy");
    target->transform()->SetPosition({0, 0, 10});
    auto* sink = target->AddComponent<Target>();
    auto* part = GameObject::Create("Torso", target->transform());
    part->AddComponent<BoxCollider>()->size = {1, 2, 1};
    Step();

    auto* line = muzzle->AddComponent<LineRenderer>();
    line->SetEnabled(false);
    gun->tracer = Ref<LineRenderer>(line);
    bool hitSeen = false;
    gun->onShot.AddListener([&](bool hit, const RaycastHit&) { hitSeen = hit; });
    EXPECT_TRUE(gun->Fire());
    EXPECT_TRUE(hitSeen);
    EXPECT_TRUE(line->enabled());
    EXPECT_NEAR(line->GetPosition(1).z, 9.5f, 0.01f);  // the near face of the torso
    EXPECT_EQ(sink->total, gun->damage);
    EXPECT_EQ(sink->lastSender.Get(), shooter);
    EXPECT_FALSE(gun->Fire());  // cooling down
    EXPECT_EQ(sink->total, gun->damage);
    Simulate(0.3f);
    EXPECT_FALSE(line->enabled());
    EXPECT_TRUE(gun->Fire());
    EXPECT_EQ(sink->total, 2 * gun->damage);

    // Aimed away: a miss deals nothing.
    muzzle->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Simulate(0.3f);
    EXPECT_TRUE(gun->Fire());
    EXPECT_FALSE(hitSeen);
    EXPECT_EQ(sink->total, 2 * gun->damage);
}

TEST_F(Combat, HeldFireKeyShootsAtTheFireRateAndKillsAHealthTarget) {
    auto* shooter = GameObject::Create("Shooter");
    auto* gun = shooter->AddComponent<HitScanGun>();
    gun->fireRate = 5;
    auto* target = GameObject::Create("Enemy");
    target->transform()->SetPosition({0, 0, 8});
    target->AddComponent<BoxCollider>();
    auto* health = target->AddComponent<CharacterHealth>();
    int deaths = 0;
    health->onDeath.AddListener([&] { ++deaths; });
    Input::SetKey(KeyCode::Mouse0, true);
    Simulate(1.01f);
    Input::SetKey(KeyCode::Mouse0, false);
    Step();
    EXPECT_GE(gun->shotsFired(), 5);
    EXPECT_LE(gun->shotsFired(), 6);
    EXPECT_TRUE(health->isDead());
    EXPECT_EQ(deaths, 1);
}
}  // namespace
