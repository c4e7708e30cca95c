/*
 * Moves pedestrians between two lists, inactiveHumans as the waiting pool and activeHumans as
 * those out in the city, with currentlySpawnedHumans counting the latter against the wanted crowd.
 * FillPool creates the objects once, and Update then recycles and places them on a timer around
 * the last known player position. A place search reports failure with the zero vector, which its
 * callers test before they take anyone from the pool.
 */
#include "world/AIHumanSpawner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

// The newest spawner takes over Instance, with no check for an earlier one.
void AIHumanSpawner::Awake() { Instance = Ref<AIHumanSpawner>(this); }

void AIHumanSpawner::Start() { Invoke("FillPool", 1, [this] { FillPool(); }); }

void AIHumanSpawner::FillPool() {
    if (filled_) return;
    filled_ = true;
    for (const HumanObj& entry : humanPrefabs) {
        if (!entry.humanPrefab) continue;
        for (int i = 0; i < entry.numberOfHuman; ++i) {
            GameObject* human = Instantiate(entry.humanPrefab.Get(), transform());
            human->SetActive(false);
            inactiveHumans.push_back(Ref<GameObject>(human));
        }
    }
    // A designer's full crowd from the start: many attempts now instead of one a step.
    for (int attempt = 0; placeAtStart && attempt < 50 * numberOfHumansNeedAtATime && CanPlace(); ++attempt)
        TrySpawnHuman();
}

void AIHumanSpawner::Update() {
    if (const GameManager* gm = GameManager::Instance.Get(); gm && gm->currentPlayer) {
        player = gm->currentPlayer->transform()->position();
        hasPlayer = true;
    }
    timer -= Time::deltaTime;
    // The timer keeps running down while spawning is off, so once it is allowed again an overdue
    // check happens on the next update.
    if (timer > 0 || !canSpawn) return;
    timer = checkInterval;
    CheckAndRespawnHumans();
    TrySpawnHuman();
}

bool AIHumanSpawner::CanPlace() const {
    return hasPlayer && !inactiveHumans.empty() && currentlySpawnedHumans < numberOfHumansNeedAtATime;
}

Vector3 AIHumanSpawner::GetValidPositionNearPlayer() {
    if (!CanPlace()) return Vector3::zero();
    // The random point may lie up to spawnRadius away, 200 by default, yet only results 50 to 100
    // from the player are kept, so many attempts fail by design.
    const Vector3 candidate = player + Random::insideUnitSphere() * spawnRadius;
    NavMeshHit hit;
    // GetAreaFromName gives an area index, while the query wants a bit mask, hence the shift.
    if (!NavMesh::SamplePosition(candidate, hit, spawnRadius, 1 << NavMesh::GetAreaFromName("Walkable")))
        return Vector3::zero();
    const float distance = Vector3::Distance(player, hit.position);
    if (distance < minDistanceToPlayer || distance > maxDistanceToPlayer) return Vector3::zero();
    Physics::OverlapSphere(hit.position, kPersonalSpace, overlaps_);
    for (Collider* c : overlaps_)
        if (c->CompareTag("Human")) return Vector3::zero();
    return hit.position;
}

void AIHumanSpawner::Bring(GameObject* human, Vector3 at) {
    // Placed before it is activated, so its enable code already runs at the new position.
    human->transform()->SetPositionAndRotation(at, Quaternion::identity());
    ++currentlySpawnedHumans;
    human->SetActive(true);
    activeHumans.push_back(Ref<GameObject>(human));
}

void AIHumanSpawner::TrySpawnHuman() {
    const Vector3 at = GetValidPositionNearPlayer();
    if (at == Vector3::zero()) return;
    GameObject* human = inactiveHumans.front().Get();
    inactiveHumans.erase(inactiveHumans.begin());
    // A pool entry whose object has been destroyed is simply dropped, and this attempt places
    // nobody.
    if (human) Bring(human, at);
}

void AIHumanSpawner::CheckAndRespawnHumans() {
    // Back to front, so taking one out leaves the rest of the walk in place.
    for (size_t i = activeHumans.size(); i-- > 0;) {
        GameObject* human = activeHumans[i].Get();
        if (!human || Vector3::Distance(human->transform()->position(), player) <= maxDistanceToPlayer) continue;
        human->SetActive(false);
        --currentlySpawnedHumans;
        activeHumans.erase(activeHumans.begin() + static_cast<std::ptrdiff_t>(i));
        // Goes back to the pool before the search, because CanPlace needs a non-empty pool and a
        // free slot. On success pop_back removes this same entry again, and Bring appends the
        // human behind the part still to be walked: with five out and index 2 taken, it lands at 4
        // and the walk continues at 1.
        inactiveHumans.push_back(Ref<GameObject>(human));
        const Vector3 at = GetValidPositionNearPlayer();
        if (at == Vector3::zero()) continue;
        inactiveHumans.pop_back();
        Bring(human, at);
    }
}

void AIHumanSpawner::HideSpecificPedesterian(GameObject* g) {
    // Only one that is out: taking back a pedestrian already in the pool would list it twice.
    auto it = std::find_if(activeHumans.begin(), activeHumans.end(), [g](const Ref<GameObject>& h) { return h.Get() == g; });
    if (it == activeHumans.end()) return;
    activeHumans.erase(it);
    --currentlySpawnedHumans;
    inactiveHumans.push_back(Ref<GameObject>(g));
}

void AIHumanSpawner::HideaLL() {
    canSpawn = false;
    for (auto& human : activeHumans) {
        if (human) human->SetActive(false);
        inactiveHumans.push_back(human);
    }
    activeHumans.clear();
    currentlySpawnedHumans = 0;
}

// Places someone at exactly the given position, without the distance, spacing, crowd size or
// canSpawn checks. The human still counts towards the crowd, and Update may recycle it later.
void AIHumanSpawner::Spawn(Vector3 position) {
    if (inactiveHumans.empty()) return;
    GameObject* human = inactiveHumans.front().Get();
    inactiveHumans.erase(inactiveHumans.begin());
    if (human) Bring(human, position);
}

void AIHumanSpawner::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("numberOfHumansNeedAtATime", numberOfHumansNeedAtATime);
    t.Show("currentlySpawnedHumans", currentlySpawnedHumans);
    t.Show("pool", [this] { return static_cast<int>(inactiveHumans.size()); });
    t.Show("canSpawn", canSpawn);
    t.Copied(humanPrefabs);
    t.Copied(spawnRadius);
    t.Copied(checkInterval);
    t.Copied(minDistanceToPlayer);
    t.Copied(maxDistanceToPlayer);
    t.Copied(placeAtStart);
}
