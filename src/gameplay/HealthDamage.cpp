/*
 * Counts damage down from 100 and, at zero or below, swaps the prop for an active copy of the
 * wreck at the same position and rotation.
 */
#include "gameplay/HealthDamage.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void HealthDamage::Reset() {
    healthAmount = 100;
    spawnedDestructedVehicleInsteadOfThis = false;
}

void HealthDamage::ApplyDamage(const DamageData& damage) {
    if (damage.damage <= 0) return;  // a negative amount would heal
    healthAmount -= damage.damage;
    if (healthAmount > 0 || spawnedDestructedVehicleInsteadOfThis) return;
    Transform* t = transform();
    if (wreckTemplate) Instantiate(wreckTemplate.Get(), t->position(), t->rotation())->SetActive(true);
    gameObject()->SetActive(false);
    t->SetPosition(Vector3(5000, 5000, 5000));
    // Has to come after SetActive(false): OnDisable calls Reset, which would clear the flag again.
    // While it is set, further damage cannot spawn a second wreck.
    spawnedDestructedVehicleInsteadOfThis = true;
}

void HealthDamage::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("healthAmount", healthAmount);
    t.Show("wrecked", spawnedDestructedVehicleInsteadOfThis);
    t.Copied(wreckTemplate);
}
