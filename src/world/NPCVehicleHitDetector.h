#pragma once
// A pedestrian's reaction to the player: a vehicle that runs into it at 3 m/s or more (while the
// player drives) knocks it down into a ragdoll; a shot makes it run, turn on the player, or, in
// the third mood, die on the shot that empties its health. The mood is drawn each time the
// pedestrian comes out of the pool.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shared/Interfaces.h"

class AiBehaviour;
class AudioSource;
class PassengerType;

class NPCVehicleHitDetector : public Behaviour, public IDamageAbleItem {
    TT_COMPONENT(NPCVehicleHitDetector)
    void ListFields(FieldTable& t) override;
    NPCVehicleHitDetector() = default;

    Ref<GameObject> destroyedPrefab;
    int healthAmount = 100;
    bool spawnedDestructedVehicleInsteadOfThis = false;
    Ref<PassengerType> passengerType;
    Ref<AiBehaviour> aiBehaviour;
    float forceMultiplier = 200;
    bool isRagdoll = false, isDead = false;
    int behaviourMode = 0;
    Ref<AudioSource> audioSourceInsaneRun, audioSourceWhenBattleFight, audioSourceWhenShotted;

    static constexpr float kKnockDownSpeed = 3;  // m/s

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void ApplyDamage(const DamageData& damage) override;
    void SetPassengerHere(PassengerType* type);
    void ResetNPC() {}

private:
    void KnockDown(Vector3 direction, bool shot);
};
