#pragma once
// The armed stranger a provoked pedestrian becomes: it closes in on the walking player along the
// navigation mesh and shoots once in range; shot down, it falls as a ragdoll of its kind.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shared/GameTypes.h"

class CharacterAI;
class CharacterHealth;
class HitScanGun;

class PedestrianAttacker : public Behaviour {
    TT_COMPONENT(PedestrianAttacker)
    void ListFields(FieldTable& t) override;

    Ref<CharacterAI> ai;
    Ref<HitScanGun> gun;
    Ref<CharacterHealth> health;
    PassengerCategories category = PassengerCategories::Male;
    float shootRange = 16;
    float giveUpDistance = 120;  // it wanders off (and is removed) once the player is this far

    void Start() override;
    void Update() override;

private:
    void Fall();
};
