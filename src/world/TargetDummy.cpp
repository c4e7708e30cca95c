/*
 * Runs a target that takes hits until its health is gone and then tips over, and that in its
 * hostile form tracks and shoots the walking player. Damage comes in through ApplyDamage, which
 * does the one-off work of dying; Update then chooses each frame between toppling and attacking.
 * Create builds the object from primitives and, for a hostile one, adds a gun whose hits on the
 * player are reported to the level.
 */
#include "world/TargetDummy.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/LevelController.h"
#include "gameplay/LevelsObjectsManager.h"
#include "gameplay/PlayerTags.h"
#include "platform/character/HitScanGun.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
// The walking player once the level is under way (objective read, controls on), else null.
GameObject* WalkingPlayerInPlay() {
    const GameManager* gm = GameManager::Instance.Get();
    if (!gm || !gm->currentPlayer || !gm->currentPlayer->activeInHierarchy()) return nullptr;
    if (gm->currentPlayerState != CurrentPlayerState::WithoutVehicle) return nullptr;
    if (gm->objectivePanel && gm->objectivePanel->activeInHierarchy()) return nullptr;
    if (!gm->invUICanvas || !gm->invUICanvas->activeInHierarchy()) return nullptr;
    return gm->currentPlayer.Get();
}

constexpr float kChestHeight = 1.3f;
}  // namespace

void TargetDummy::ListFields(FieldTable& t) {
    t.Unshown([&] { Behaviour::ListFields(t); });
    t.Show("health", health_);
    t.Show("dead", dead_);
    t("hostile", hostile);
    t.Copied(maxHealth);
    t.Copied(fallSeconds);
    t.Copied(attackRange);
    t.Copied(noticeSeconds);
    t.Copied(turnSpeed);
    t.Copied(gun);
    t.Copied(onDead);
}

void TargetDummy::ApplyDamage(const DamageData& damage) {
    // Death is final: later hits stop here, so one dummy cannot be counted twice. With 50 health,
    // hits of 20 leave 30, 10 and then 0.
    if (dead_ || damage.damage <= 0) return;
    health_ = std::max(0, health_ - damage.damage);
    if (health_ > 0) return;
    dead_ = true;
    // The pose at death is kept as the base for the fall, so a hostile dummy goes over from
    // whichever way it had turned.
    standing_ = transform()->rotation();
    // A fallen dummy no longer stops bullets or people.
    std::vector<Collider*> colliders;
    gameObject()->GetComponentsInChildren<Collider>(colliders);
    for (Collider* c : colliders) c->SetEnabled(false);
    // Only the running level's own targets count towards it (not a practice dummy in the street).
    if (LevelsObjectsManager::Instance)
        if (LevelManager* level = LevelsObjectsManager::Instance->currentLevelManager.Get();
            level && transform()->IsChildOf(level->transform()))
            level->CheckKillsOnDead();
    LevelController::Report("EnemyDestroyed");
    // Listeners run last, when the dummy already reads as dead and its colliders are off.
    onDead.Invoke();
}

void TargetDummy::Update() {
    if (dead_) Topple();
    else if (hostile) Attack();
}

void TargetDummy::Topple() {
    if (fallen_ >= 1) return;
    // Each frame adds its share of the fall: at 0.6 seconds, a frame of 0.06 adds 0.1. The lower
    // bound keeps a fallSeconds of zero from dividing by zero.
    fallen_ = std::min(1.0f, fallen_ + Time::deltaTime / std::max(0.01f, fallSeconds));
    // Backwards, easing in like something heavy going over.
    const float t = fallen_ * fallen_;
    // Worked out from the standing pose rather than the current one, so the angle does not pile
    // up. Halfway through, t is 0.25 and the tilt about 21 degrees; it ends at 85.
    transform()->SetRotation(standing_ * Quaternion::Euler(-85 * t, 0, 0));
}

void TargetDummy::Attack() {
    GameObject* player = WalkingPlayerInPlay();
    const Vector3 chest = player ? player->transform()->position() + Vector3(0, kChestHeight, 0) : Vector3::zero();
    const Vector3 to = chest - transform()->position();
    // Reach is measured on the level, ignoring height. Stepping out of it clears the timer, so the
    // player gets the full notice time again on coming back.
    if (!player || Vector3(to.x, 0, to.z).magnitude() > attackRange) {
        inReach_ = 0;
        return;
    }
    inReach_ += Time::deltaTime;
    // Swivel on the post to face the player, then shoot once facing well enough.
    const Quaternion facing = Quaternion::LookRotation(Vector3(to.x, 0, to.z));
    // At 120 degrees per second a half turn takes 1.5 seconds. The turning starts at once, during
    // the notice time, so the dummy may already face the player when that runs out.
    transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(), facing, turnSpeed * Time::deltaTime));
    HitScanGun* g = gun.Get();
    if (!g || inReach_ < noticeSeconds || Quaternion::Angle(transform()->rotation(), facing) > 10) return;
    // The body turns only on the level; the gun alone tilts up or down to the chest.
    g->transform()->LookAt(chest);
    g->Fire();
}

TargetDummy* TargetDummy::Create(const std::string& name, Vector3 position, Quaternion rotation, Transform* parent,
                                 bool hostile) {
    // Made on the first call and shared by all dummies, so changing one of these materials would
    // recolour every dummy using it.
    static const auto wood = Material::Create(Color(0.55f, 0.4f, 0.25f, 1));
    static const auto cloth = Material::Create(Color(0.75f, 0.2f, 0.18f, 1));
    static const auto metal = Material::Create(Color(0.12f, 0.12f, 0.14f, 1));
    auto* go = GameObject::Create(name, parent);
    go->tag = "Enemy";
    go->transform()->SetPositionAndRotation(position, rotation);
    auto* post = CreatePrimitive(PrimitiveType::Cylinder, "Post", wood, go->transform());
    post->transform()->SetLocalPosition({0, 0.5f, 0});
    post->transform()->SetLocalScale({0.15f, 0.5f, 0.15f});
    auto* torso = CreatePrimitive(PrimitiveType::Box, "Torso", cloth, go->transform());
    torso->transform()->SetLocalPosition({0, 1.3f, 0});
    torso->transform()->SetLocalScale({0.55f, 0.7f, 0.3f});
    auto* head = CreatePrimitive(PrimitiveType::Sphere, "Head", wood, go->transform());
    head->transform()->SetLocalPosition({0, 1.85f, 0});
    head->transform()->SetLocalScale(Vector3::one() * 0.32f);
    // One box on the root spans the whole figure: centred at 1.05 and 2.1 tall, it reaches from
    // the ground to just above the head, whose top is at 2.01.
    auto* box = go->AddComponent<BoxCollider>();
    box->center = {0, 1.05f, 0};
    box->size = {0.6f, 2.1f, 0.4f};
    auto* dummy = go->AddComponent<TargetDummy>();
    dummy->hostile = hostile;
    // A peaceful dummy leaves with no gun; if hostile were switched on later, Attack would turn it
    // towards the player without shooting.
    if (!hostile) return dummy;

    auto* muzzle = CreatePrimitive(PrimitiveType::Box, "Gun", metal, go->transform());
    muzzle->transform()->SetLocalPosition({0.2f, 1.35f, 0.3f});
    muzzle->transform()->SetLocalScale({0.06f, 0.08f, 0.35f});
    auto* gun = muzzle->AddComponent<HitScanGun>();
    gun->readInput = false;
    gun->owner = Ref<GameObject>(go);
    gun->damage = 5;  // three of them at once still wear a walker down in ten seconds
    gun->fireRate = 0.7f;
    // The extra 5 allows for the slope of a shot, as attackRange is measured on the level: 28
    // gives 33. It is read once here, so a later change to attackRange does not reach the gun.
    gun->range = dummy->attackRange + 5;
    auto* line = GameObject::Create("Tracer", go->transform())->AddComponent<LineRenderer>();
    line->startWidth = 0.04f;
    line->endWidth = 0.015f;
    line->startColor = Color(1, 0.45f, 0.3f, 1);
    line->endColor = Color(1, 0.3f, 0.2f, 0.2f);
    line->SetEnabled(false);
    gun->tracer = Ref<LineRenderer>(line);
    // A shot that finds the player counts against the level's no-hit objective.
    gun->onShot.AddListener([](bool hit, const RaycastHit& at) {
        if (hit && at.collider && IsPlayerCollider(*at.collider)) LevelController::Report("PlayerHit");
    });
    dummy->gun = Ref<HitScanGun>(gun);
    return dummy;
}
