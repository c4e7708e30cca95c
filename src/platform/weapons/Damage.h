#pragma once
// What a weapon deals, and what can take it. Guns, rockets and rams hand a DamageData to the
// first IDamageAbleItem they find on what they hit.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// An amount and who dealt it.
struct DamageData {
    int damage = 0;
    Ref<GameObject> sender;
};

class IDamageAbleItem {
public:
    virtual ~IDamageAbleItem() = default;
    virtual void ApplyDamage(const DamageData& damage) = 0;
};
