// The game's own pedestrians, as the gameplay scenes build them: shot in the calm mood they run.
#include <gtest/gtest.h>

#include <memory>

#include "content/Pedestrians.h"
#include "gameplay/GameManager.h"
#include "platform/character/HitScanGun.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"
#include "world/AIHumanSpawner.h"
#include "world/AiBehaviour.h"
#include "world/NPCVehicleHitDetector.h"

namespace {
class PedestrianTemplates : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmptyScene();
        physics = std::make_unique<PhysicsSystem>();
        GameObject::Create("Ground")->AddComponent<NavMeshSource>()->SetBox({0, -0.5f, 0}, {120, 1, 120});
        ASSERT_TRUE(NavMesh::Build());
    }
    void TearDown() override {
        NavMesh::Clear();
        physics.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<PhysicsSystem> physics;
};

TEST_F(PedestrianTemplates, AShotFromThePlayersGunSendsACalmOneRunning) {
    auto* player = GameObject::Create("Player");
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->currentPlayer = Ref<GameObject>(player);
    CrowdSettings crowd;
    crowd.poolPerLook = 1;
    crowd.ragdollsPerLook = 1;
    AIHumanSpawner* people = BuildPedestrians(crowd);
    Step();
    people->FillPool();
    people->Spawn({0, 0, 20});
    GameObject* person = people->activeHumans.back().Get();
    Simulate(0.5f);
    auto* hits = person->GetComponent<NPCVehicleHitDetector>();
    ASSERT_TRUE(hits);
    hits->behaviourMode = 0;

    auto* gun = GameObject::Create("Gun")->AddComponent<HitScanGun>();
    gun->readInput = false;
    gun->owner = Ref<GameObject>(player);
    gun->transform()->SetPosition({0, 1.3f, 0});
    gun->transform()->LookAt(person->transform()->position() + Vector3(0, 1.1f, 0));
    ASSERT_TRUE(gun->Fire());
    Step();
    EXPECT_TRUE(log.Contains("Get Damage "));
    EXPECT_EQ(person->GetComponent<AiBehaviour>()->aiMode, AiMode::Run);
    const float before = person->transform()->position().magnitude();
    Simulate(3);
    EXPECT_GT(person->transform()->position().magnitude(), before + 8) << "it runs off, away from the shooter";
    EXPECT_TRUE(person->activeSelf());
}
}  // namespace
