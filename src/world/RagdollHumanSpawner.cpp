/*
 * Keeps ragdoll bodies ready and lends them out when somebody is knocked down. Start fills the
 * free list with inactive copies; a spawn moves a matching record to the active list, places and
 * throws the body, and schedules Return, which resets it and moves the record back. A body's
 * record is in one list at a time.
 */
#include "world/RagdollHumanSpawner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "world/NPCRagdoll.h"

void RagdollHumanSpawner::Start() {
    auto make = [this](const Ref<GameObject>& prefab, PassengerCategories category, bool bullet) {
        if (!prefab) return;
        GameObject* body = Instantiate(prefab.Get(), transform());
        body->SetActive(false);
        RagdollGenerated record;
        record.rBody = Ref<GameObject>(body);
        record.spawnWithBullet = bullet;
        record.rCategory = category;
        inActiveRagdolls.push_back(record);
    };
    // Both kinds are made per count, so a quantity of 2 gives four bodies; a kind without a prefab
    // is skipped.
    for (const RagdollClassification& entry : ragdollPrefabs)
        for (int i = 0; i < entry.quantityToSpawn; ++i) {
            make(entry.ragdollPrefabForVehicleHit, entry.categories, false);
            make(entry.ragdollPrefabBulletAttack, entry.categories, true);
        }
}

void RagdollHumanSpawner::SpawnRagdollPrefabAtIncidentPosition(PassengerCategories ragdollCategorie, Vector3 position,
                                                              Quaternion rotation, Vector3 impactForceDirection,
                                                              bool spawnWithBullet) {
    // A shot accepts only a bullet body, but a vehicle hit takes the first free body of the
    // category, of either kind.
    auto it = std::find_if(inActiveRagdolls.begin(), inActiveRagdolls.end(), [&](const RagdollGenerated& r) {
        return r.rBody && r.rCategory == ragdollCategorie && !r.isAlreadyBusy && (!spawnWithBullet || r.spawnWithBullet);
    });
    if (it == inActiveRagdolls.end()) return;  // all of this category are lying somewhere
    // Copied out first, because erasing invalidates the iterator.
    RagdollGenerated record = *it;
    inActiveRagdolls.erase(it);
    GameObject* body = record.rBody.Get();
    // Placed while still inactive, so it does not appear where it last lay.
    body->transform()->SetPositionAndRotation(position, rotation);
    record.isAlreadyBusy = true;
    activeRagdolls.push_back(record);
    body->SetActive(true);
    if (auto* ragdoll = body->GetComponent<NPCRagdoll>()) ragdoll->ApplyForceToRagdoll(impactForceDirection, kThrow);
    Ref<GameObject> handle(body);
    Invoke("Return", kLieSeconds, [this, handle] {
        if (handle) Return(handle.Get());
    });
}

void RagdollHumanSpawner::Return(GameObject* body) {
    // Looked up by body, since other spawns and returns may have shifted the list in the meantime.
    auto it = std::find_if(activeRagdolls.begin(), activeRagdolls.end(),
                           [body](const RagdollGenerated& r) { return r.rBody.Get() == body; });
    if (it == activeRagdolls.end()) return;
    body->SetActive(false);
    if (auto* ragdoll = body->GetComponent<NPCRagdoll>()) ragdoll->ResetRagdoll();
    RagdollGenerated record = *it;
    record.isAlreadyBusy = false;
    activeRagdolls.erase(it);
    // Joins the back while searches start at the front, so bodies that have been free longer are
    // used first.
    inActiveRagdolls.push_back(record);
}

void RagdollHumanSpawner::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        out["free"] = static_cast<int>(inActiveRagdolls.size());
        out["lying"] = static_cast<int>(activeRagdolls.size());
        auto& where = out["lyingAt"] = Fields::array();
        for (const RagdollGenerated& r : activeRagdolls) {
        const auto* ragdoll = r.rBody ? r.rBody->GetComponent<NPCRagdoll>() : nullptr;
        const Vector3 p = ragdoll && ragdoll->rig ? ragdoll->rig->position() : Vector3::zero();
        where.push_back({p.x, p.y, p.z});
        }
    });
    t.Copied(ragdollPrefabs);
}
