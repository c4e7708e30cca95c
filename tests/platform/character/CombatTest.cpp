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

TEST_F(Combat, AimAssistTakesATaggedTargetInsideItsConeButNotThroughAWall) {
    auto* muzzle = GameObject::Create("Muzzle");
    auto* gun = muzzle->AddComponent<HitScanGun>();
    gun->readInput = false;
    gun->fireRate = 0;  // no cool-down between the cases
    gun->assistDegrees = 6;
    auto* target = GameObject::Create("Enemy");
    target->tag = "Enemy";
    auto* sink = target->AddComponent<Target>();
    target->AddComponent<BoxCollider>()->size = {0.6f, 2, 0.4f};
    // 1 m to the side at 20 m: about 2.9 degrees off, a miss for a bare ray.
    target->transform()->SetPosition({1, 0, 20});
    Step();
    gun->Fire();
    EXPECT_EQ(sink->total, 0) << "no assist without a tag";

    gun->assistTag = "Enemy";
    gun->Fire();
    EXPECT_EQ(sink->total, gun->damage);

    // 3 m to the side is about 8.5 degrees off: outside the cone.
    target->transform()->SetPosition({3, 0, 20});
    Step();
    gun->Fire();
    EXPECT_EQ(sink->total, gun->damage);

    // Back inside the cone, but behind a wall: the assisted ray stops at the wall.
    target->transform()->SetPosition({1, 0, 20});
    auto* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 10});
    wall->AddComponent<BoxCollider>()->size = {6, 4, 0.5f};
    Step();
    gun->Fire();
    EXPECT_EQ(sink->total, gun->damage);
}
