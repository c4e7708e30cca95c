// The game's own pedestrians, as the gameplay scenes build them: shot in the calm mood they run.
#include <gtest/gtest.h>

#include <memory>

#include "content/Pedestrians.h"
#include "gameplay/GameManager.h"
#include "platform/character/HitScanGun.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "world/AIHumanSpawner.h"
#include "world/AiBehaviour.h"
#include "world/NPCVehicleHitDetector.h"
#include "world/PedestrianStandIn.h"
#include "world/RagdollHumanSpawner.h"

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
    // The game's crowd, one of each look in the pool, and one of them out at `at`.
    GameObject* OnePersonOut(Vector3 at) {
        CrowdSettings crowd;
        crowd.poolPerLook = 1;
        crowd.ragdollsPerLook = 1;
        AIHumanSpawner* people = BuildPedestrians(crowd);
        Step();
        people->FillPool();
        people->Spawn(at);
        return people->activeHumans.back().Get();
    }
    std::unique_ptr<PhysicsSystem> physics;
};

TEST_F(PedestrianTemplates, AShotFromThePlayersGunSendsACalmOneRunning) {
    auto* player = GameObject::Create("Player");
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->currentPlayer = Ref<GameObject>(player);
    GameObject* person = OnePersonOut({0, 0, 20});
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

// How much of the humanoid is drawn: its renderers that are on.
int HumanoidPartsShown(GameObject* person) {
    std::vector<MeshRenderer*> parts;
    person->transform()->Find("Model")->gameObject()->GetComponentsInChildren<MeshRenderer>(parts);
    int shown = 0;
    for (MeshRenderer* r : parts) shown += r->enabled();
    return shown;
}

TEST_F(PedestrianTemplates, FarAwayAPedestrianIsOneFigureThatStillWalksAndStillFallsUnderACar) {
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->currentPlayer = Ref<GameObject>(GameObject::Create("Player"));
    gm->currentPlayerState = CurrentPlayerState::InVehicle;
    auto* eye = GameObject::Create("Eye");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    GameObject* person = OnePersonOut({0, 0, 50});
    auto* detail = person->GetComponent<PedestrianStandIn>();
    ASSERT_TRUE(detail && detail->standIn);
    Step();
    // Out from the first frame as the figure: no humanoid, no pose, a slower agent.
    EXPECT_TRUE(detail->isFar());
    EXPECT_TRUE(detail->standIn->enabled());
    EXPECT_EQ(HumanoidPartsShown(person), 0);
    EXPECT_FALSE(detail->animator->enabled());
    EXPECT_EQ(detail->agent->updateEvery, detail->farAgentEvery);
    const Bounds figure = detail->standIn->bounds();
    EXPECT_NEAR(figure.size().y, 1.8f, 0.3f) << "the figure stands as tall as the pedestrian";
    const Vector3 start = person->transform()->position();
    Simulate(4);
    EXPECT_GT(Vector3::Distance(person->transform()->position(), start), 2) << "and strolls on";

    // The camera comes within the near distance: the humanoid again, posed, every frame.
    eye->transform()->SetPosition(person->transform()->position() - Vector3(0, 0, 20));
    Simulate(0.2f);
    EXPECT_FALSE(detail->isFar());
    EXPECT_FALSE(detail->standIn->enabled());
    EXPECT_GT(HumanoidPartsShown(person), 10);
    EXPECT_TRUE(detail->animator->enabled());
    EXPECT_EQ(detail->agent->updateEvery, 1);
    // Between the near and the far distance it stays as it is.
    eye->transform()->SetPosition(person->transform()->position() - Vector3(0, 0, 38));
    Simulate(0.2f);
    EXPECT_FALSE(detail->isFar());

    // Far again, a car driven by the player knocks it down all the same.
    eye->transform()->SetPosition(person->transform()->position() - Vector3(0, 0, 60));
    Simulate(0.2f);
    ASSERT_TRUE(detail->isFar());
    // A cutscene camera close by counts as much as the main one.
    auto* cutscene = GameObject::Create("Cutscene");
    cutscene->transform()->SetPosition(person->transform()->position() + Vector3(0, 2, 10));
    cutscene->AddComponent<Camera>();
    Simulate(0.2f);
    EXPECT_FALSE(detail->isFar());
    cutscene->SetActive(false);
    Simulate(0.2f);
    ASSERT_TRUE(detail->isFar());
    auto* car = GameObject::Create("Car");
    car->tag = "Player";
    car->transform()->SetPosition(person->transform()->position() + Vector3(-3, 0.8f, 0));
    car->AddComponent<BoxCollider>()->size = {1.8f, 1.4f, 1.8f};
    auto* body = car->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({8, 0, 0});
    Simulate(1);
    EXPECT_FALSE(person->activeSelf());
    ASSERT_TRUE(RagdollHumanSpawner::Instance);
    EXPECT_EQ(RagdollHumanSpawner::Instance->activeRagdolls.size(), 1u);
}
}  // namespace
