/*
 * Remembers where each bike stood when it first became controllable and wires two buttons to act
 * on the switcher's current bike. Update records a pose once per bike; RestoreBike only ends the
 * ragdoll state, while ResetToStart also moves the bike to its recorded pose. StartOf is the
 * shared lookup behind recording, resetting and the BikeAtStart check.
 */
#include "bike/ResetBike.h"

#include "bike/BikeSwitcher.h"
#include "bike/RagdollActivator.h"
#include "bike/TorvaneBikeController.h"
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace Torvane {

void ResetBike::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("bikeAtStart", [this] { return BikeAtStart(); });
    t.Show("startsCaptured", [this] { return static_cast<int>(starts_.size()); });
    t.Copied(bikeSwitcher);
    t.Copied(UnRagdollBikeButton);
    t.Copied(resetBikeButton);
}

bool ResetBike::BikeAtStart() const {
    const TorvaneBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
    const StartPose* start = StartOf(bike);
    const BikeReferences* refs = bike ? &bike->bikeReferences : nullptr;
    if (!start || !refs->Rotator || !refs->LeanTransform) return false;
    // Heading comes from Rotator and roll from LeanTransform, not from the root, so a leftover
    // turn in either counts as off the start even with the root in place. The limits are half a
    // unit of distance and 5 degrees for each angle.
    const Vector3 forward = refs->Rotator->forward();
    const Vector3 startForward = start->rotation * Vector3::forward();
    const float roll = Quaternion::Angle(refs->LeanTransform->localRotation(), Quaternion::identity());
    return Vector3::Distance(bike->transform()->position(), start->position) < 0.5f &&
           Vector3::Angle(forward, startForward) < 5 && roll < 5;
}

void ResetBike::Start() {
    Ref<ResetBike> self(this);
    if (UnRagdollBikeButton)
        UnRagdollBikeButton->onClick.AddListener([self] {
            if (self) self->RestoreBike();
        });
    if (resetBikeButton)
        resetBikeButton->onClick.AddListener([self] {
            if (self) self->ResetToStart();
        });
}

void ResetBike::Update() {
    TorvaneBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
    // Waits for canControl, so a bike that is current but not yet rideable has no pose taken. A
    // bike that already has one is skipped, which keeps its first start when the player switches
    // away and back.
    if (!bike || !bike->canControl || StartOf(bike)) return;
    starts_.push_back({Ref<TorvaneBikeController>(bike), bike->transform()->position(), bike->transform()->rotation()});
}

// The result points into starts_, so it is good only until Update adds another pose; use it at
// once and do not store it.
const ResetBike::StartPose* ResetBike::StartOf(const TorvaneBikeController* bike) const {
    for (const StartPose& s : starts_)
        if (s.bike.Get() == bike) return &s;
    return nullptr;
}

void ResetBike::RestoreBike() {
    TorvaneBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
    if (!bike) return;
    if (RagdollActivator* activator = bike->bikeReferences.ragdollActivator.Get()) activator->ReEnableBike();
}

void ResetBike::ResetToStart() {
    TorvaneBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
    if (!bike) return;
    if (Transform* rotator = bike->bikeReferences.Rotator.Get()) rotator->SetLocalRotation(Quaternion::identity());
    // Back to where the ride began; a bike never ridden stays where it stands.
    GameObject& root = *bike->gameObject();
    if (const StartPose* start = StartOf(bike))
        PlaceAtRest(root, start->position, start->rotation);
    else if (Rigidbody* rb = bike->bikeReferences.BikeRb.Get()) {
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
    }
    // Comes after the placing, so a bike hidden by a crash reappears at its start, and the
    // camera's return finds it there. For a bike that has not crashed this call does nothing.
    if (RagdollActivator* activator = bike->bikeReferences.ragdollActivator.Get()) activator->ReEnableBike();
    Debug::Log("Bike reset to its start");
}

}  // namespace Torvane
