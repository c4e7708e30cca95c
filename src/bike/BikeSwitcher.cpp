/*
 * Keeps a list of bikes with one active at a time and steps through it in either direction,
 * wrapping at the ends. Start puts them all away, brings out the one at `currentBikeIndex` and
 * hooks up the two buttons. Each switch then disables the current bike, moves the index and
 * enables the new one, taking the chase camera along.
 */
#include "bike/BikeSwitcher.h"

#include "bike/RagdollActivator.h"
#include "bike/TorvaneBikeController.h"
#include "cameras/CameraController.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Button.h"

namespace Torvane {

namespace {
// Null when the bike has no camera wired, so callers test the result.
GameObject* ChaseCameraOf(const TorvaneBikeController& bike) {
    CameraController* camera = bike.bikeReferences.cameraController.Get();
    return camera ? camera->gameObject() : nullptr;
}
}  // namespace

void BikeSwitcher::Start() {
    for (int i = 0; i < Count(); ++i) DisableBike(i);
    if (Count() > 0) EnableBike(currentBikeIndex);
    // The listeners capture a Ref and test it on each click, so a click after the switcher has
    // gone does nothing.
    Ref<BikeSwitcher> self(this);
    if (nextBikeButton)
        nextBikeButton->onClick.AddListener([self] {
            if (self) self->SwitchToNextBike();
        });
    if (previousBikeButton)
        previousBikeButton->onClick.AddListener([self] {
            if (self) self->SwitchToPreviousBike();
        });
}

void BikeSwitcher::EnableBike(int i) {
    // An index outside the list or an empty slot is ignored, so switching onto an empty slot
    // leaves no bike out although the index has moved.
    if (i < 0 || i >= Count() || !bikes[static_cast<size_t>(i)]) return;
    TorvaneBikeController& bike = *bikes[static_cast<size_t>(i)];
    bike.gameObject()->SetActive(true);
    // Called on each enable, crashed or not, and after the bike's object is active again.
    if (auto* activator = bike.bikeReferences.ragdollActivator.Get()) activator->ReEnableBike();
    if (GameObject* camera = ChaseCameraOf(bike)) {
        // In the city the camera is the rider's: it comes out when someone is on the bike.
        if (bike.canControl) camera->SetActive(true);
        camera->name = "CameraController_" + CameraController::RemovePrefix(bike.gameObject()->name, "Torvane");
    }
}

void BikeSwitcher::DisableBike(int i) {
    if (i < 0 || i >= Count() || !bikes[static_cast<size_t>(i)]) return;
    TorvaneBikeController& bike = *bikes[static_cast<size_t>(i)];
    bike.gameObject()->SetActive(false);
    // The camera is switched off by itself, so it need not sit under the bike.
    if (GameObject* camera = ChaseCameraOf(bike)) camera->SetActive(false);
}

void BikeSwitcher::SwitchToNextBike() {
    // Nothing to cycle through.
    if (Count() == 0) return;
    DisableBike(currentBikeIndex);
    // With three bikes, index 2 goes to 3 % 3 = 0.
    currentBikeIndex = (currentBikeIndex + 1) % Count();
    EnableBike(currentBikeIndex);
}

void BikeSwitcher::SwitchToPreviousBike() {
    if (Count() == 0) return;
    DisableBike(currentBikeIndex);
    // Adding the count first keeps the left side from going negative: with three bikes, index 0
    // gives (0 + 3 - 1) % 3 = 2.
    currentBikeIndex = (currentBikeIndex + Count() - 1) % Count();
    EnableBike(currentBikeIndex);
}

// Null for an empty list, an index out of range or an empty slot.
TorvaneBikeController* BikeSwitcher::GetCurrentBike() const {
    if (currentBikeIndex < 0 || currentBikeIndex >= Count()) return nullptr;
    return bikes[static_cast<size_t>(currentBikeIndex)].Get();
}


void BikeSwitcher::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(bikes);
    t.Copied(nextBikeButton);
    t.Copied(previousBikeButton);
    t.Copied(currentBikeIndex);
}

}  // namespace Torvane
