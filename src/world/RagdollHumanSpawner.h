#pragma once
// The pool of ragdoll bodies that stand in for knocked-down pedestrians: per category a few for
// vehicle hits and a few for shots, each shown where the pedestrian stood, thrown along the
// blow, and back in the pool four seconds later.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "shared/GameTypes.h"

struct RagdollClassification {
    Ref<GameObject> ragdollPrefabForVehicleHit, ragdollPrefabBulletAttack;  // templates
    PassengerCategories categories = PassengerCategories::Male;
    int quantityToSpawn = 2;
    bool isBusy = false;
};

struct RagdollGenerated {
    bool isAlreadyBusy = false;
    Ref<GameObject> rBody, rBodyWithCollision;
    bool spawnWithBullet = false;
    PassengerCategories rCategory = PassengerCategories::Male;
};

class RagdollHumanSpawner : public Behaviour {
    TT_COMPONENT(RagdollHumanSpawner)
    void ListFields(FieldTable& t) override;
    static inline Ref<RagdollHumanSpawner> Instance;
    RagdollHumanSpawner() = default;

    std::vector<RagdollClassification> ragdollPrefabs;
    std::vector<RagdollGenerated> inActiveRagdolls, activeRagdolls;

    static constexpr float kThrow = 4;        // impulse along the blow, per body
    static constexpr float kLieSeconds = 4;

    void Awake() override { Instance = Ref<RagdollHumanSpawner>(this); }
    void Start() override;
    void SpawnRagdollPrefabAtIncidentPosition(PassengerCategories ragdollCategorie, Vector3 position,
                                              Quaternion rotation, Vector3 impactForceDirection, bool spawnWithBullet);

private:
    void Return(GameObject* body);
};
