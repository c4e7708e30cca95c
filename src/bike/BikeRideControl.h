#pragma once
// Hands the bike's controls to and from the rider for the bike's enter/exit component, and
// puts a crashed bike back together before the rider walks away from it.
#include "bike/RagdollActivator.h"
#include "bike/TorvaneBikeController.h"
#include "control/BikeEnterExit.h"
#include "platform/core/FieldTable.h"
#include "platform/physics/Rigidbody.h"

class BikeRideControl : public Behaviour, public IBikeRideControl {
    TT_COMPONENT(BikeRideControl)
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Copied(bike);
    }
    Ref<Torvane::TorvaneBikeController> bike;

    void SetCanControl(bool on) override {
        if (bike) bike->canControl = on;
    }
    // Its object switched off (a cutscene, the end of the level): the rider lets go and the
    // bike rolls to a halt within a couple of seconds instead of on out of the picture.
    void OnDisable() override {
        // The whole bike going away (a crash hands over to the ragdoll) keeps its rider.
        if (gameObject()->activeSelf()) return;
        SetCanControl(false);
        if (Rigidbody* body = bike ? bike->GetComponent<Rigidbody>() : nullptr) {
            freeDrag_ = body->drag;
            body->drag = kHaltDrag;
            halted_ = true;
        }
    }
    void OnEnable() override {
        if (!halted_) return;
        halted_ = false;
        if (Rigidbody* body = bike ? bike->GetComponent<Rigidbody>() : nullptr) body->drag = freeDrag_;
    }

private:
    static constexpr float kHaltDrag = 1.5f;
    float freeDrag_ = 0;
    bool halted_ = false;
    // The controller reads metres per second; the speed read-out shows km/h.
    float CurrentBikeSpeed() const override { return bike ? bike->CurrentBikeSpeed() * 3.6f : 0; }
    void RecoverFromCrash() override {
        if (Torvane::RagdollActivator* activator = bike ? bike->bikeReferences.ragdollActivator.Get() : nullptr)
            activator->ReEnableBike();
    }
};
