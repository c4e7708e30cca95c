#pragma once
// Hit points of a walking character. Damage below zero health is clamped; onDeath runs once,
// on the hit that brings health to zero, and later hits are ignored until ResetHealth.
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/weapons/Damage.h"

class CharacterHealth : public Behaviour, public IDamageAbleItem {
    TT_COMPONENT(CharacterHealth)
    void ListFields(FieldTable& t) override;
    CharacterHealth() = default;

    int maxHealth = 100;
    EventList<> onDeath;
    EventList<int, int> onHealthChanged;  // current health, the change

    void Awake() override { currentHealth_ = maxHealth; }
    void ApplyDamage(const DamageData& damage) override;
    void Heal(int amount);
    void ResetHealth();

    int currentHealth() const { return currentHealth_; }
    bool isDead() const { return dead_; }
    // Who dealt the last damage (empty once that object is gone).
    const Ref<GameObject>& lastAttacker() const { return lastAttacker_; }

private:
    int currentHealth_ = 100;
    bool dead_ = false;
    Ref<GameObject> lastAttacker_;
};
