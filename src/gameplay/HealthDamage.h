#pragma once
// A destructible prop: it takes damage from guns, rockets and rams, and when its health runs
// out a wreck takes its place and the prop itself is parked out of the world.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shared/Interfaces.h"

class HealthDamage : public Behaviour, public IDamageAbleItem {
    TT_COMPONENT(HealthDamage)
    void ListFields(FieldTable& t) override;
    HealthDamage() = default;

    Ref<GameObject> wreckTemplate;
    int healthAmount = 100;

    void OnEnable() override { Reset(); }
    void OnDisable() override { Reset(); }
    void ApplyDamage(const DamageData& damage) override;

private:
    void Reset();
    bool spawnedDestructedVehicleInsteadOfThis = false;
};
