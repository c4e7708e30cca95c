#pragma once
// The interfaces through which parts of the game reach each other. Damage and swimming are
// the weapon and character packages' own; the game's two live here.
#include "platform/character/ISwimmingState.h"
#include "platform/core/FindInterface.h"
#include "platform/weapons/Damage.h"

class IVehicleInteraction {
public:
    virtual ~IVehicleInteraction() = default;
    virtual void EnterInVehicle() = 0;
    virtual void ExitFromVehicle() = 0;
};

class ICharacter {
public:
    virtual ~ICharacter() = default;
    virtual void SpawnCharacterAtPlaceOfCurrentCharacter() = 0;
};
