/*
 * Builds rolling spiked enemies and places them in the shooting range and the open world. Enemy
 * makes the common object, the caller adds the chasing or patrolling component to it, and Arm then
 * gives that component its visual, health and death handling. That order matters, because Arm
 * works from the finished component and finds the visual by the child name "Body" that Enemy gave
 * it.
 */
#include "content/Enemies.h"

#include "content/City.h"
#include "platform/character/CharacterHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "world/EnemyAggressiveNavMesh.h"
#include "world/EnemyWaypointNavmesh.h"
#include "world/MeleeAiPool.h"

namespace {
// The agent, the collider, the visual and the mover's ballRadius share this value, so they must
// change together. Raising the centre by it puts the ball's underside at the object's origin.
constexpr float kRadius = 0.5f;

// A spiked ball on an agent, solid to shots and to the ball game's ball; its kind (chaser or
// patroller) is added by the caller, then Arm gives it its body, health and clean-up.
GameObject* Enemy(const std::string& name, Vector3 at, Transform* parent, Color colour) {
    auto* go = GameObject::Create(name, parent);
    go->tag = "Enemy";
    go->transform()->SetPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 4.2f;
    agent->radius = kRadius;
    agent->height = 1;
    // Kinematic, so the agent moves the enemy and physics forces don't push it off its path.
    go->AddComponent<Rigidbody>()->isKinematic = true;
    auto* shape = go->AddComponent<SphereCollider>();
    shape->center = Vector3(0, kRadius, 0);
    shape->radius = kRadius;

    // Ball and spikes hang under one child, so they can turn or be squashed together while the
    // root and its collider keep their shape.
    auto* body = GameObject::Create("Body", go->transform());
    body->transform()->SetLocalPosition(Vector3(0, kRadius, 0));
    auto* ball = CreatePrimitive(PrimitiveType::Sphere, "Ball", Material::Create(colour), body->transform());
    ball->transform()->SetLocalScale(Vector3::one() * kRadius * 2);
    // Static, so the first enemy makes the spike material and later ones share it.
    static const auto spike = Material::Create(Color(0.12f, 0.12f, 0.14f, 1));
    const Vector3 spikes[] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    for (const Vector3& s : spikes) {
        auto* tip = CreatePrimitive(PrimitiveType::Box, "Spike", spike, body->transform());
        // Centred on the ball's surface, 0.5 out along an axis, so about half of each 0.22 box
        // sticks out.
        tip->transform()->SetLocalPosition(s * kRadius);
        tip->transform()->SetLocalScale(Vector3::one() * 0.22f);
    }

    return go;
}

void Arm(EnemyNavmeshBase* kind) {
    GameObject* go = kind->gameObject();
    kind->visualMesh = Ref<Transform>(go->transform()->Find("Body"));
    kind->ballRadius = kRadius;
    auto* health = go->AddComponent<CharacterHealth>();
    health->maxHealth = 75;
    auto* cleanUp = go->AddComponent<MeleeAiPool>();
    // Down, it stops where it is, no longer blocks shots and is cleared away a while later.
    Ref<GameObject> self(go);
    // The listener holds Refs because the enemy may be gone when it runs. cleanUp stays a plain
    // pointer: it sits on the same object, so the check on self covers it.
    Ref<EnemyNavmeshBase> mover(kind);
    health->onDeath.AddListener([self, mover, cleanUp] {
        if (!self) return;
        Debug::Log("Enemy down: " + self->name);
        if (mover) mover->SetEnabled(false);
        if (auto* a = self->GetComponent<NavMeshAgent>()) a->SetEnabled(false);
        if (auto* c = self->GetComponent<SphereCollider>()) c->SetEnabled(false);
        if (Transform* b = self->transform()->Find("Body")) b->SetLocalScale(Vector3(1.2f, 0.35f, 1.2f));
        cleanUp->OnDead();
    });
}
}  // namespace

GameObject* BuildChaser(const std::string& name, Vector3 at, Transform* parent, Ref<Transform> target) {
    auto* chaser = Enemy(name, at, parent, Color(0.85f, 0.15f, 0.12f, 1))->AddComponent<EnemyAggressiveNavMesh>();
    Arm(chaser);
    chaser->player = target;
    // An empty target turns on the hunt for the walking player; a given one turns it off.
    chaser->followWalkingPlayer = !target;
    return chaser->gameObject();
}

GameObject* BuildPatroller(const std::string& name, const std::vector<Vector3>& loop, Transform* parent) {
    // Checked before anything is created, since loop.front() below needs a point; callers get null
    // for an empty loop.
    if (loop.empty()) return nullptr;
    auto* patroller = Enemy(name, loop.front(), parent, Color(0.9f, 0.55f, 0.1f, 1))->AddComponent<EnemyWaypointNavmesh>();
    Arm(patroller);
    // The markers go under the patroller's parent, not the patroller itself, or they would move
    // along with it.
    for (size_t i = 0; i < loop.size(); ++i)
        patroller->waypoints.push_back(Ref<Transform>(
            City::PlaceMarker({loop[i], Quaternion::identity()}, "Waypoint" + std::to_string(i + 1),
                              patroller->transform()->parent())));
    return patroller->gameObject();
}

void BuildRangeEnemies(const City& city, Transform* levelContent) {
    auto* enemies = GameObject::Create("Enemies", levelContent);
    // Past the targets the player shoots first, so walking up the range wakes them.
    for (size_t k = 3; k < city.targetSpots.size() && k < 5; ++k) {
        // Spots 3 and 4 give Chaser1 and Chaser2, each 3 units behind its target in the target's
        // own axes. A city with four spots gets only Chaser1, one with fewer gets none.
        const CityPoint& spot = city.targetSpots[k];
        BuildChaser("Chaser" + std::to_string(k - 2), spot.position + spot.rotation * Vector3(0, 0, -3),
                    enemies->transform());
    }
}

void BuildOpenWorldEnemies(const City& city) {
    auto* enemies = GameObject::Create("Enemies");
    // One lurks in the far corner of the stunt yard across the road from the start, the rest in the park.
    const CityPoint& start = city.openWorldStart;
    BuildChaser("YardChaser", start.position + start.rotation * Vector3(-14, 0, 28), enemies->transform());
    const Vector3 park = city.park.position;
    BuildChaser("Chaser1", park + Vector3(-8, 0, -6), enemies->transform());
    BuildChaser("Chaser2", park + Vector3(8, 0, -6), enemies->transform());
    // A 24 by 8 rectangle in world axes, starting at its first corner; Chaser1 and Chaser2 stand
    // inside it.
    BuildPatroller("Patroller1", {park + Vector3(-12, 0, -10), park + Vector3(12, 0, -10), park + Vector3(12, 0, -2),
                                  park + Vector3(-12, 0, -2)},
                   enemies->transform());
}
