#pragma once
// A trigger that forces the player out of the car (a mission point where the walker takes over
// with a gun): the player leaves the vehicle, the gun pickup shows, and a moment later the
// marker effects go and the car controls are switched off.
#include "platform/core/Component.h"

class ExitPlayShooterControllerOn : public Behaviour {
    TT_COMPONENT(ExitPlayShooterControllerOn)
    void ListFields(FieldTable& t) override;
    Ref<GameObject> particleHere;  // optional
    Ref<GameObject> ShowGunHere;

    void OnTriggerEnter(Collider& other) override;

private:
    void AfterExit();
};
