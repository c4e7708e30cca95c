#pragma once
// Hands the bike's controls to and from the rider for the bike's enter/exit component, and
// puts a crashed bike back together before the rider walks away from it.
#include "bike/RagdollActivator.h"
#include "bike/TorvaneBikeController.h"
#include "control/BikeEnterExit.h"

class BikeRideControl : public Behaviour, public IBikeRideControl {
    TT_COMPONENT(BikeRideControl)
    Ref<Torvane::TorvaneBikeController> bike;

    void SetCanControl(bool on) override {
        if (bike) bike->canControl = on;
    }
    // The controller reads metres per second; the speed read-out shows km/h.
    float CurrentBikeSpeed() const override { return bike ? bike->CurrentBikeSpeed() * 3.6f : 0; }
    void RecoverFromCrash() override {
        if (Torvane::RagdollActivator* activator = bike ? bike->bikeReferences.ragdollActivator.Get() : nullptr)
            activator->ReEnableBike();
    }
};
