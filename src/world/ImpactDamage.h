#pragma once
// Hands ramming damage to the damageable item on its object when something heavy hits it
// hard enough: street props that a car or the tank smashes and a walker only nudges.
#include "platform/core/Component.h"

class ImpactDamage : public Behaviour {
    TT_COMPONENT(ImpactDamage)
    void ListFields(FieldTable& t) override;

    float minSpeed = 5;   // m/s of closing speed
    float minMass = 200;  // kg: vehicles, not people or debris
    int damage = 100;

    void OnCollisionEnter(const Collision& collision) override;
};
