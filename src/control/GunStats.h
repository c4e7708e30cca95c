#pragma once
// One gun model in the walker's hand: while it is the one shown, the hand's gun fires with
// its damage, rate and range.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class HitScanGun;

class GunStats : public Behaviour {
    TT_COMPONENT(GunStats)
    void ListFields(FieldTable& t) override;
    Ref<HitScanGun> gun;
    int damage = 25;
    float fireRate = 6;
    float range = 120;
    float assistDegrees = 6;

    void OnEnable() override;
};
