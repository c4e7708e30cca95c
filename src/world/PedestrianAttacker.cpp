/*
 * Drives an armed pedestrian: it chases the player while they are on foot, fires within range, and
 * is removed when they get too far off. Start hooks the health and gun events, so a death leads to
 * Fall and a shot that hits the player is reported to the level. Update looks the player up afresh
 * each frame.
 */
#include "world/PedestrianAttacker.h"

#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/LevelController.h"
#include "gameplay/PlayerTags.h"
#include "platform/character/CharacterAI.h"
#include "platform/character/CharacterHealth.h"
#include "platform/character/HitScanGun.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "world/RagdollHumanSpawner.h"

namespace {
constexpr float kChest = 1.3f;

GameObject* WalkingPlayer() {
    const GameManager* gm = GameManager::Instance.Get();
    if (!gm || !gm->currentPlayer || gm->currentPlayerState != CurrentPlayerState::WithoutVehicle) return nullptr;
    return gm->currentPlayer.Get();
}
}  // namespace

void PedestrianAttacker::Start() {
    if (health) {
        Ref<PedestrianAttacker> self(this);
        health->onDeath.AddListener([self] {
            if (self) self->Fall();
        });
    }
    if (gun)
        gun->onShot.AddListener([](bool hit, const RaycastHit& at) {
            if (hit && at.collider && IsPlayerCollider(*at.collider)) LevelController::Report("PlayerHit");
        });
}

void PedestrianAttacker::Update() {
    GameObject* player = WalkingPlayer();
    if (!ai) return;
    if (!player) {
        // With nobody on foot the distance test below is skipped too, so a player who drives off
        // does not get the attacker removed until they walk again.
        ai->Stop();
        return;
    }
    // Distances run from this object's origin to the chest, so a player standing on the same spot
    // still measures 1.3.
    const Vector3 chest = player->transform()->position() + Vector3(0, kChest, 0);
    const float distance = Vector3::Distance(chest, transform()->position());
    if (distance > giveUpDistance) {
        Destroy(gameObject());
        return;
    }
    ai->target = Ref<Transform>(player->transform());
    if (gun && distance <= shootRange) {
        gun->transform()->LookAt(chest);
        gun->Fire();
    }
}

void PedestrianAttacker::Fall() {
    // The body is thrown backwards, against the way the attacker faced; the last argument asks for
    // a bullet ragdoll.
    if (RagdollHumanSpawner::Instance)
        RagdollHumanSpawner::Instance->SpawnRagdollPrefabAtIncidentPosition(category, transform()->position(),
                                                                           transform()->rotation(), -transform()->forward(), true);
    Destroy(gameObject());
}

void PedestrianAttacker::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("category", [this] { return static_cast<int>(category); });
    t("shootRange", shootRange);
    t.Copied(ai);
    t.Copied(gun);
    t.Copied(health);
    t.Copied(category);
    t.Copied(giveUpDistance);
}
