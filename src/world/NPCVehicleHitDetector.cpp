/*
 * Turns vehicle contacts and shots into one of several pedestrian reactions. Enabling draws a mood
 * and refills health; trigger contacts ignore the mood, while ApplyDamage branches on it. Both
 * routes to death meet in KnockDown, which takes the pedestrian out of play and asks the ragdoll
 * spawner for a body in its place. The spawners and the game manager are shared instances and are
 * checked before use.
 */
#include "world/NPCVehicleHitDetector.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/PlayerTags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/AIHumanSpawner.h"
#include "world/AiBehaviour.h"
#include "world/PassengerType.h"
#include "world/RagdollHumanSpawner.h"

namespace {
void PlaySound(const Ref<AudioSource>& source) {
    if (source) source->Play();
}

// The player's vehicle (tagged, or the gameplay manager's current player) or a traffic car.
bool IsVehicle(Collider& other) {
    GameObject* go = other.gameObject();
    // The root's tag is tested as well, so an untagged child collider of the player's vehicle
    // still counts.
    if (go->CompareTag("Player") || go->CompareTag("TrafficCar") || other.transform()->root()->gameObject()->CompareTag("Player"))
        return true;
    // The player on foot is also a player collider, so that tag is excluded here.
    if (IsPlayerCollider(other) && !go->CompareTag("HumanPlayer")) return true;
    const GameManager* gm = GameManager::Instance.Get();
    // The last resort accepts a collider anywhere under the current player's transform, whatever
    // its tag.
    return gm && gm->currentPlayer && other.transform()->IsChildOf(gm->currentPlayer->transform());
}
}  // namespace

void NPCVehicleHitDetector::SetPassengerHere(PassengerType* type) { passengerType = Ref<PassengerType>(type); }

void NPCVehicleHitDetector::OnEnable() {
    // The upper bound is excluded, so the mood is 0, 1 or 2, matching the cases in ApplyDamage.
    behaviourMode = Random::Range(0, 3);
    spawnedDestructedVehicleInsteadOfThis = false;
    healthAmount = 100;
}

void NPCVehicleHitDetector::OnDisable() {
    // Cleared on the way out so that a pedestrian once knocked down can be hit again when it is
    // reused.
    isRagdoll = isDead = false;
    spawnedDestructedVehicleInsteadOfThis = false;
    healthAmount = 100;
}

void NPCVehicleHitDetector::OnTriggerEnter(Collider& other) {
    const GameManager* gm = GameManager::Instance.Get();
    // While the player is on foot this returns for traffic cars too, not just for the player's own
    // vehicle.
    if (isDead || !gm || gm->currentPlayerState == CurrentPlayerState::WithoutVehicle || !IsVehicle(other)) return;
    // The speed is the vehicle's own, not the closing speed: 2.9 m/s is ignored and 3 m/s knocks
    // down. A vehicle collider with no attached body skips the test and always knocks down.
    if (Rigidbody* body = other.attachedRigidbody()) {
        const float speed = body->velocity().magnitude();
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", speed);
        Debug::Log(std::string("Impact force ") + text);
        if (speed < kKnockDownSpeed) return;
    }
    KnockDown(other.transform()->forward(), false);
}

void NPCVehicleHitDetector::KnockDown(Vector3 direction, bool shot) {
    isRagdoll = isDead = true;
    // The pose is read before the object is switched off and handed to its spawner, so the ragdoll
    // appears where the pedestrian stood.
    const Vector3 at = transform()->position();
    const Quaternion facing = transform()->rotation();
    GameObject* self = gameObject();
    self->SetActive(false);
    if (AIHumanSpawner::Instance) AIHumanSpawner::Instance->HideSpecificPedesterian(self);
    // Without a passenger type there is no category to choose a ragdoll by, and the pedestrian
    // simply disappears.
    if (RagdollHumanSpawner::Instance && passengerType)
        RagdollHumanSpawner::Instance->SpawnRagdollPrefabAtIncidentPosition(passengerType->passengerCategorie, at, facing,
                                                                           direction, shot);
}

void NPCVehicleHitDetector::ApplyDamage(const DamageData& damage) {
    if (damage.damage <= 0) return;  // a negative amount would heal
    Debug::Log("Get Damage ");
    // Health drops in every mood, but only the default case acts on it. From 100, shots of 40
    // leave 60, 20 and -20, so the third one kills.
    healthAmount -= damage.damage;
    PlaySound(audioSourceWhenShotted);
    switch (behaviourMode) {
        case 0:
            PlaySound(audioSourceInsaneRun);
            if (aiBehaviour) aiBehaviour->SetAiMode(AiMode::Run);
            break;
        case 1:
            PlaySound(audioSourceWhenBattleFight);
            if (AIHumanSpawner::Instance) AIHumanSpawner::Instance->HideSpecificPedesterian(gameObject());
            if (aiBehaviour) aiBehaviour->SetAiMode(AiMode::Insane);
            break;
        default:
            if (aiBehaviour) aiBehaviour->SetAiMode(AiMode::Normal);
            if (healthAmount <= 0 && !isDead) {
                const GameManager* gm = GameManager::Instance.Get();
                // The body is thrown the way the current player faces, or along the pedestrian's
                // own forward when there is no player.
                const Vector3 blow = gm && gm->currentPlayer ? gm->currentPlayer->transform()->forward() : transform()->forward();
                KnockDown(blow, true);
            }
            break;
    }
}

void NPCVehicleHitDetector::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("healthAmount", healthAmount);
    t.Show("behaviourMode", behaviourMode);
    t.Show("isDead", isDead);
    t.Copied(destroyedPrefab);
    t.Copied(passengerType);
    t.Copied(aiBehaviour);
    t.Copied(forceMultiplier);
    t.Copied(audioSourceInsaneRun);
    t.Copied(audioSourceWhenBattleFight);
    t.Copied(audioSourceWhenShotted);
}
