/*
 * Runs the pedestrian crowd and its hit handling against a real physics system in an empty scene.
 * The first fixture fills a spawner's pool and then drives it mostly by direct calls, so counts
 * and distances can be checked right after each call. The second fixture adds a game manager, a
 * pool of ragdolls and a person with a hit detector. There a car or a shot takes the person out of
 * the active list and a ragdoll takes their place. The spawner's active and inactive lists and its
 * counter are the shared state that nearly all checks read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/GameManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"
#include "world/AIHumanSpawner.h"
#include "world/AiBehaviour.h"
#include "world/NPCRagdoll.h"
#include "world/NPCVehicleHitDetector.h"
#include "world/PassengerType.h"
#include "world/RagdollHumanSpawner.h"

namespace {
class Pedestrians : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene is emptied first and physics made next, so both are ready before a test adds
        // its first collider.
        LoadEmptyScene();
        physics = std::make_unique<PhysicsSystem>();
    }
    void TearDown() override {
        // The navigation mesh is reached through static calls and the fixture does not own it, so
        // it has to be cleared here. The edge test counts on there being none.
        NavMesh::Clear();
        physics.reset();
        EngineFixture::TearDown();
    }
    // A pool of `count` plain pedestrians (a tagged body each), made at once.
    AIHumanSpawner* Spawner(int count, int limit = 10) {
        auto* person = GameObject::CreateTemplate("Person");
        person->tag = "Human";
        person->AddComponent<BoxCollider>()->isTrigger = true;
        auto* spawner = GameObject::Create("Spawner")->AddComponent<AIHumanSpawner>();
        spawner->humanPrefabs.push_back({Ref<GameObject>(person), count});
        spawner->numberOfHumansNeedAtATime = limit;
        // With the player at the origin, a person's distance from the player is simply the length
        // of their position.
        spawner->player = Vector3::zero();
        spawner->hasPlayer = true;
        // The prefab entry has to be in the list before this call, which makes the pool ready
        // without waiting for a frame.
        spawner->FillPool();
        return spawner;
    }
    static void Ground() {
        // The slab is 1 m thick and centred at y = -0.5, so its top is at y = 0. It reaches 110 m
        // to each side, enough to hold the whole 100 m ring in which people appear.
        GameObject::Create("Ground")->AddComponent<NavMeshSource>()->SetBox({0, -0.5f, 0}, {220, 1, 220});
        ASSERT_TRUE(NavMesh::Build());
    }
    static bool Pooled(const AIHumanSpawner& s, const GameObject* g) {
        // Counts the entries instead of stopping at the first, so a person pooled twice fails the
        // check just as one who is missing does.
        int n = 0;
        for (const auto& h : s.inactiveHumans) n += h.Get() == g;
        return n == 1;
    }
    std::unique_ptr<PhysicsSystem> physics;
};

// The limit is inclusive: at 100 m a person stays, at 100.01 m they are recycled.
TEST_F(Pedestrians, ExactlyAtTheEdgeStaysAndJustOverIsRecycled) {
    AIHumanSpawner* s = Spawner(2);
    s->Spawn({100, 0, 0});
    s->Spawn({0, 0, 100.01f});
    // Both pointers are taken before the check, because the recycled person leaves the list and
    // index 1 is then gone.
    GameObject* edge = s->activeHumans[0].Get();
    GameObject* beyond = s->activeHumans[1].Get();
    s->CheckAndRespawnHumans();  // no navigation mesh: no new place, so it waits in the pool
    EXPECT_TRUE(edge->activeSelf());
    EXPECT_FALSE(beyond->activeSelf());
    EXPECT_TRUE(Pooled(*s, beyond));
    EXPECT_EQ(s->currentlySpawnedHumans, 1);
    EXPECT_EQ(static_cast<int>(s->activeHumans.size()), 1);
}

TEST_F(Pedestrians, CrowdGrowsInTheRingCappedByTheLimitAndThePool) {
    Ground();
    // The smaller number wins: a pool of 12 with a limit of 4 gives 4, and a pool of 3 with a
    // limit of 10 gives 3.
    struct Case {
        int pool, limit, expected;
    } cases[] = {{12, 4, 4}, {3, 10, 3}};
    for (const Case& c : cases) {
        AIHumanSpawner* s = Spawner(c.pool);
        s->SetNumberOfHumanNeedBasedOnDevice(c.limit);
        // Far more tries than people needed: a try that finds no place does no harm, and the
        // surplus shows that the cap holds.
        for (int i = 0; i < 400; ++i) s->TrySpawnHuman();
        EXPECT_EQ(s->currentlySpawnedHumans, c.expected) << c.pool << " " << c.limit;
        for (size_t a = 0; a < s->activeHumans.size(); ++a) {
            const Vector3 p = s->activeHumans[a]->transform()->position();
            EXPECT_GE(p.magnitude(), 50);
            EXPECT_LE(p.magnitude(), 100);
            // Starting at a + 1 compares each pair once and never a person with themselves, whose
            // distance of 0 would fail.
            for (size_t b = a + 1; b < s->activeHumans.size(); ++b)
                EXPECT_GE(Vector3::Distance(p, s->activeHumans[b]->transform()->position()), 10);
        }
        // The step after Destroy lets this spawner go before the next case builds its own.
        Destroy(s->gameObject());
        Step();
    }
}

TEST_F(Pedestrians, HideAllThenAllowRegrowsFromZeroAndAHiddenOneIsNotPooledTwice) {
    Ground();
    AIHumanSpawner* s = Spawner(4);
    for (int i = 0; i < 100; ++i) s->TrySpawnHuman();
    ASSERT_EQ(s->currentlySpawnedHumans, 4);
    GameObject* first = s->activeHumans[0].Get();
    // The person is switched off first and then reported twice. The second report must change
    // nothing: the count goes from 4 to 3, not to 2, and the pool holds them once.
    first->SetActive(false);
    s->HideSpecificPedesterian(first);
    s->HideSpecificPedesterian(first);
    EXPECT_TRUE(Pooled(*s, first));
    EXPECT_EQ(s->currentlySpawnedHumans, 3);

    s->HideaLL();
    EXPECT_EQ(s->currentlySpawnedHumans, 0);
    // Three come in from the street and one was already pooled, which makes 4. A fifth entry would
    // mean the first person had been added again.
    EXPECT_EQ(static_cast<int>(s->inactiveHumans.size()), 4);
    Simulate(3);
    EXPECT_EQ(s->currentlySpawnedHumans, 0) << "no steps until spawning is allowed again";
    s->AllowHumaSpawning();
    // Only growth is checked, not a number, so the test does not depend on the spawning pace.
    Simulate(60);
    EXPECT_GT(s->currentlySpawnedHumans, 0);
}

class PedestrianHits : public Pedestrians {
protected:
    void SetUp() override {
        // The base set-up has to run first, since everything below is created in its empty scene.
        Pedestrians::SetUp();
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->currentPlayerState = CurrentPlayerState::InVehicle;
        // A pool of one: a test that wants a second person has to push a spare into the pool
        // before calling Person again.
        spawner = Spawner(1);
        ragdolls = GameObject::Create("Ragdolls")->AddComponent<RagdollHumanSpawner>();
        RagdollClassification kind;
        kind.ragdollPrefabForVehicleHit = Ref<GameObject>(Body("HitBody"));
        kind.ragdollPrefabBulletAttack = Ref<GameObject>(Body("ShotBody"));
        kind.categories = PassengerCategories::Female1;
        ragdolls->ragdollPrefabs.push_back(kind);
        // The ragdoll entry must be in the list before this step, which gives the new components
        // their first frame.
        Step();
    }
    static GameObject* Body(const char* name) {
        auto* t = GameObject::CreateTemplate(name);
        // The collider and the rigid body sit on a child, while NPCRagdoll sits on the root above
        // it.
        auto* part = GameObject::Create("Part", t->transform());
        part->AddComponent<BoxCollider>();
        part->AddComponent<Rigidbody>();
        t->AddComponent<NPCRagdoll>();
        return t;
    }
    // A pedestrian of category Female1 with its hit detector, out of the pool at `at`.
    NPCVehicleHitDetector* Person(Vector3 at, int mode) {
        spawner->Spawn(at);
        // Takes the newest active person as the one just spawned. That holds only if the pool
        // still had someone to give.
        GameObject* p = spawner->activeHumans.back().Get();
        auto* type = GameObject::Create("Model", p->transform())->AddComponent<PassengerType>();
        type->passengerCategorie = PassengerCategories::Female1;
        auto* hits = p->AddComponent<NPCVehicleHitDetector>();
        hits->passengerType = Ref<PassengerType>(type);
        hits->aiBehaviour = Ref<AiBehaviour>(p->AddComponent<AiBehaviour>());
        // As the tests below show, mode 0 runs away when shot, mode 2 takes several shots, and
        // mode 1 goes down at the first shot when there is no attacker to turn into.
        hits->behaviourMode = mode;
        return hits;
    }
    // A car body tagged as the player's, sliding into `at` from 3 m away.
    void Drive(Vector3 at, float speed) {
        auto* car = GameObject::Create("Car");
        car->tag = "Player";
        car->transform()->SetPosition(at - Vector3(3, 0, 0));
        car->AddComponent<BoxCollider>();
        auto* body = car->AddComponent<Rigidbody>();
        // Without gravity the car needs no ground and reaches the person at the speed it was
        // given.
        body->useGravity = false;
        body->SetVelocity({speed, 0, 0});
        // Long enough for the slowest car used here: 2.9 m/s for 1.5 s is 4.35 m, more than the 3
        // m run-up.
        Simulate(1.5f);
        Destroy(car);
        Step();
    }
    GameManager* gm = nullptr;
    AIHumanSpawner* spawner = nullptr;
    RagdollHumanSpawner* ragdolls = nullptr;
};

TEST_F(PedestrianHits, ThreeMetresPerSecondKnocksDownOnlyWhileThePlayerDrives) {
    NPCVehicleHitDetector* p = Person({0, 0, 0}, 0);
    Drive({0, 0, 0}, 2.9f);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    // The log entry proves that the hit was noticed and judged too weak, not that the car missed.
    EXPECT_TRUE(log.Contains("Impact force 2.90"));

    gm->currentPlayerState = CurrentPlayerState::WithoutVehicle;
    Drive({0, 0, 0}, 6);
    EXPECT_TRUE(p->gameObject()->activeSelf()) << "nothing knocks people down while the player walks";

    gm->currentPlayerState = CurrentPlayerState::InVehicle;
    Drive({0, 0, 0}, 3);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(spawner->currentlySpawnedHumans, 0);
    ASSERT_EQ(ragdolls->activeRagdolls.size(), 1u);
    // The body must be the vehicle-hit kind, not the one kept for shots.
    EXPECT_FALSE(ragdolls->activeRagdolls[0].spawnWithBullet);
    Simulate(4.1f);
    EXPECT_TRUE(ragdolls->activeRagdolls.empty()) << "back in the pool after 4 s";
}

TEST_F(PedestrianHits, RagdollsAreTakenInOrderUntilTheCategoryRunsOut) {
    std::vector<bool> taken;
    for (int i = 0; i < 5; ++i) {
        const size_t before = ragdolls->activeRagdolls.size();
        ragdolls->SpawnRagdollPrefabAtIncidentPosition(PassengerCategories::Female1, {}, {}, Vector3::forward(), false);
        // Records a body only when the list has grown, so the fifth call, which finds none left,
        // adds nothing. The calls are all alike, so the change between kinds comes from the
        // spawner, not the caller.
        if (ragdolls->activeRagdolls.size() > before) taken.push_back(ragdolls->activeRagdolls.back().spawnWithBullet);
    }
    EXPECT_EQ(taken, (std::vector<bool>{false, true, false, true})) << "vehicle, shot, vehicle, shot, then none";
    ragdolls->SpawnRagdollPrefabAtIncidentPosition(PassengerCategories::Male, {}, {}, Vector3::forward(), false);
    EXPECT_EQ(ragdolls->activeRagdolls.size(), 4u) << "no body of another category";
}

TEST_F(PedestrianHits, ShotsByMood) {
    NPCVehicleHitDetector* calm = Person({0, 0, 60}, 0);
    // Ten shots of 25 make 250, far more than the four that bring down the tough one below.
    for (int i = 0; i < 10; ++i) calm->ApplyDamage({25, {}});
    EXPECT_TRUE(calm->gameObject()->activeSelf()) << "a frightened one runs and never dies";
    EXPECT_EQ(calm->aiBehaviour->aiMode, AiMode::Run);

    // The only pooled person is out in the street, so a plain object stands in as the next one to
    // spawn.
    spawner->inactiveHumans.push_back(Ref<GameObject>(GameObject::Create("Spare")));
    NPCVehicleHitDetector* tough = Person({0, 0, 70}, 2);
    // Three shots (75) must leave this person up and the fourth (100) bring them down. If the -40
    // were added as health, they would still be standing after the fourth.
    tough->ApplyDamage({-40, {}});  // would heal
    for (int shot = 1; shot <= 3; ++shot) tough->ApplyDamage({25, {}});
    EXPECT_TRUE(tough->gameObject()->activeSelf());
    tough->ApplyDamage({25, {}});
    EXPECT_FALSE(tough->gameObject()->activeSelf()) << "the fourth shot of 25";
    ASSERT_FALSE(ragdolls->activeRagdolls.empty());
    EXPECT_TRUE(ragdolls->activeRagdolls.back().spawnWithBullet);

    spawner->inactiveHumans.push_back(Ref<GameObject>(GameObject::Create("Spare2")));
    NPCVehicleHitDetector* angry = Person({0, 0, 80}, 1);  // no attacker to become
    angry->ApplyDamage({25, {}});
    EXPECT_FALSE(angry->gameObject()->activeSelf());
}
}  // namespace
