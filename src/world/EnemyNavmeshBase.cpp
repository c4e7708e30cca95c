/*
 * Gives rolling enemies a target, a contact hit and a visual step for a derived Update to combine.
 * Target() may store the walking player in player, which TryHitPlayer reads, so it has to run
 * first. HandleVisuals follows the agent's velocity and needs no target.
 */
#include "world/EnemyNavmeshBase.h"

#include "platform/core/GameObject.h"
#include <cmath>
#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/LevelController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/FindInterface.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "shared/Interfaces.h"

void EnemyNavmeshBase::Awake() {
    if (!agent) agent = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
    // The enemy turns only through its visual step.
    if (agent) {
        agent->updateRotation = false;
        agent->updateUpAxis = true;
    }
}

Transform* EnemyNavmeshBase::Target() {
    // A target that is switched off (a ball between rounds) is nobody to chase.
    if (!followWalkingPlayer) return player && player->gameObject()->activeInHierarchy() ? player.Get() : nullptr;
    const GameManager* gm = GameManager::Instance.Get();
    if (!gm || gm->currentPlayerState != CurrentPlayerState::WithoutVehicle || !gm->currentPlayer ||
        !gm->currentPlayer->activeInHierarchy())
        return nullptr;
    // Stored for TryHitPlayer. A null return above leaves the previous value here, so callers must
    // go by the result, not the field.
    player = Ref<Transform>(gm->currentPlayer->transform());
    return player.Get();
}

void EnemyNavmeshBase::TryHitPlayer(float d) {
    Transform* target = player.Get();
    const float now = static_cast<float>(Time::time);
    // With a cooldown of 1, a hit at 5.0 blocks one at 5.9 but not at 6.0. A distance of exactly
    // hitRange is a miss.
    if (!target || now - lastHitTime < hitCooldown || d >= hitRange) return;
    if (auto* body = target->GetComponent<Rigidbody>()) {
        // Along the ground: a push with an upward part lifts a ball onto the enemy's back.
        Vector3 direction = agent ? agent->velocity() : Vector3::zero();
        direction.y = 0;
        // An enemy at rest has no travel direction, so it pushes the target straight away from
        // itself.
        if (direction.sqrMagnitude() < 1e-6f) direction = target->position() - transform()->position();
        direction.y = 0;
        direction = direction.normalized();
        body->AddForce(direction * hitForce, ForceMode::Impulse);
        if (auto* health = FindInterface<IDamageAbleItem>(target->gameObject()))
            health->ApplyDamage({hitDamage, Ref<GameObject>(gameObject())});
        ++hits_;
        Debug::Log(gameObject()->name + " hit " + target->gameObject()->name);
        LevelController::Report("PlayerHit");
    }
    // Also set when the target has no Rigidbody and no hit was counted.
    lastHitTime = now;
}

void EnemyNavmeshBase::HandleVisuals() {
    if (!agent) return;
    const Vector3 v = agent->velocity();
    // Below 0.1 units per second the direction is mostly noise, and following it would make a
    // resting enemy twitch.
    if (v.x * v.x + v.z * v.z <= 0.01f) return;
    const float s = std::sqrt(v.x * v.x + v.z * v.z);
    const float heading = transform()->eulerAngles().y;
    const float wanted = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
    // Turns by a share of the shortest angle: at speed 10 and a 0.02 s frame, heading 350 and
    // wanted 10 give 0.2 * 20 = 4 degrees. The clamp stops a long frame from overshooting.
    const float step = Mathf::Clamp01(rotationSpeed * Time::deltaTime) * Mathf::DeltaAngle(heading, wanted);
    transform()->SetRotation(Quaternion::Euler(0, heading + step, 0));
    if (!visualMesh || ballRadius <= 0) return;
    // Arc length over radius is the angle rolled: 2 units/s for 0.02 s on radius 0.5 gives 0.08
    // rad, about 4.6 degrees. The remainder keeps the sum small and precise.
    spin_ = std::fmod(spin_ + s * Time::deltaTime / ballRadius * Mathf::Rad2Deg, 360.0f);
    visualMesh->SetLocalRotation(Quaternion::Euler(spin_, 0, 0));
}

void EnemyNavmeshBase::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("hits", hits_);
    t.Copied(agent);
    t.Copied(player);
    t.Copied(followWalkingPlayer);
    t.Copied(visualMesh);
    t.Copied(ballRadius);
    t.Copied(rotationSpeed);
    t.Copied(hitForce);
    t.Copied(hitCooldown);
    t.Copied(hitRange);
    t.Copied(hitDamage);
    t.Copied(lastHitTime);
}
