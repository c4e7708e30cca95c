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

// The first component on the object (or below it) that implements interface I.
template <class I>
I* FindInterface(GameObject* go, bool inChildren = false) {
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (auto* i = dynamic_cast<I*>(c.get())) return i;
    if (inChildren)
        for (Transform* child : go->transform()->children())
            if (auto* i = FindInterface<I>(child->gameObject(), true)) return i;
    return nullptr;
}

// A walking character that can tell whether it is swimming.
class ISwimmingState {
public:
    virtual ~ISwimmingState() = default;
    virtual bool IsSwimming() const = 0;
};
