#pragma once
// The city's pedestrians: a fixed pool made once per scene, kept in a ring 50-100 m round the
// player. Every couple of seconds it recycles those that ended up too far away and brings at
// most one more out, on walkable ground and clear of other people.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Collider;

struct HumanObj {
    Ref<GameObject> humanPrefab;  // a template
    int numberOfHuman = 0;
};

class AIHumanSpawner : public Behaviour {
    TT_COMPONENT(AIHumanSpawner)
    void ListFields(FieldTable& t) override;
    static inline Ref<AIHumanSpawner> Instance;
    AIHumanSpawner() = default;

    Vector3 player;
    bool hasPlayer = false;  // no current player seen yet: nothing is placed
    int numberOfHumansNeedAtATime = 10;
    std::vector<HumanObj> humanPrefabs;
    float spawnRadius = 200;
    float checkInterval = 2;
    float minDistanceToPlayer = 50;
    float maxDistanceToPlayer = 100;
    std::vector<Ref<GameObject>> activeHumans, inactiveHumans;
    float timer = 2;
    bool canSpawn = true;
    int currentlySpawnedHumans = 0;
    bool placeAtStart = false;  // place the whole crowd when the pool is made

    static constexpr float kPersonalSpace = 10;  // metres to the nearest "Human" collider

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetNumberOfHumanNeedBasedOnDevice(int number) { numberOfHumansNeedAtATime = number; }
    void HideSpecificPedesterian(GameObject* g);
    void HideaLL();
    void AllowHumaSpawning() { canSpawn = true; }
    void Spawn(Vector3 position);
    void TrySpawnHuman();
    void CheckAndRespawnHumans();
    // The zero vector when no place was found this attempt.
    Vector3 GetValidPositionNearPlayer();
    // Makes the pool now instead of a second after the start (benchmarks pre-fill a crowd).
    void FillPool();

private:
    bool CanPlace() const;
    void Bring(GameObject* human, Vector3 at);
    bool filled_ = false;
    std::vector<Collider*> overlaps_;
};
