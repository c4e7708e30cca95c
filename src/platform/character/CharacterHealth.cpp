/*
 * Keeps health between zero and maxHealth as damage and healing arrive, and tells listeners about
 * changes. Death blocks both until ResetHealth.
 */
#include "platform/character/CharacterHealth.h"

#include "platform/core/FieldTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

void CharacterHealth::ListFields(FieldTable& t) {
    t.Unshown([&] { Behaviour::ListFields(t); });
    t("health", currentHealth_);
    t("maxHealth", maxHealth);
    t.Show("dead", dead_);
    t.Copied(onDeath);
    t.Copied(onHealthChanged);
}

void CharacterHealth::ApplyDamage(const DamageData& damage) {
    if (dead_ || damage.damage <= 0) return;
    // Set before the events, so their listeners can ask who attacked.
    lastAttacker_ = damage.sender;
    const int before = currentHealth_;
    currentHealth_ = std::max(0, currentHealth_ - damage.damage);
    // Reports the health really lost: 25 damage at 10 health sends 0 and -10.
    onHealthChanged.Invoke(currentHealth_, currentHealth_ - before);
    if (currentHealth_ == 0) {
        dead_ = true;
        onDeath.Invoke();
    }
}

void CharacterHealth::Heal(int amount) {
    if (dead_ || amount <= 0) return;
    const int before = currentHealth_;
    currentHealth_ = std::min(maxHealth, currentHealth_ + amount);
    if (currentHealth_ != before) onHealthChanged.Invoke(currentHealth_, currentHealth_ - before);
}

void CharacterHealth::ResetHealth() {
    dead_ = false;
    currentHealth_ = maxHealth;
    // The change is sent as 0, whatever the health was before.
    onHealthChanged.Invoke(currentHealth_, 0);
}
