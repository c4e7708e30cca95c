#pragma once
// The three interfaces through which parts of the game reach each other.
#include "platform/core/GameObject.h"

// What a weapon deals: an amount and who dealt it.
struct DamageData {
    int damage = 0;
    Ref<GameObject> sender;
};

class IVehicleInteraction {
public:
    virtual ~IVehicleInteraction() = default;
    virtual void EnterInVehicle() = 0;
    virtual void ExitFromVehicle() = 0;
};

class IDamageAbleItem {
public:
    virtual ~IDamageAbleItem() = default;
    virtual void ApplyDamage(const DamageData& damage) = 0;
};

class ICharacter {
public:
    virtual ~ICharacter() = default;
    virtual void SpawnCharacterAtPlaceOfCurrentCharacter() = 0;
};
