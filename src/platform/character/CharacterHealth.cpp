#include "platform/character/CharacterHealth.h"

#include <algorithm>
#include <nlohmann/json.hpp>

CharacterHealth::CharacterHealth(const CharacterHealth& o)
    : Behaviour(o), IDamageAbleItem(o), maxHealth(o.maxHealth), onDeath(o.onDeath), onHealthChanged(o.onHealthChanged),
      currentHealth_(o.maxHealth) {}

void CharacterHealth::DescribeFields(Fields& out) const {
    out["health"] = currentHealth_;
    out["maxHealth"] = maxHealth;
    out["dead"] = dead_;
}

void CharacterHealth::ApplyDamage(const DamageData& damage) {
    if (dead_ || damage.damage <= 0) return;
    lastAttacker_ = damage.sender;
    const int before = currentHealth_;
    currentHealth_ = std::max(0, currentHealth_ - damage.damage);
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
    onHealthChanged.Invoke(currentHealth_, 0);
}
