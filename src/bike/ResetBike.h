#pragma once
// The bike HUD's two rescue buttons: restore (back on the bike after a crash, where it lies)
// and reset (back to where the ride began, upright and still).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

class Button;

namespace Torvane {

class BikeSwitcher;
class TorvaneBikeController;

class ResetBike : public Behaviour {
    TT_COMPONENT(ResetBike)
    void ListFields(FieldTable& t) override;
    ResetBike() = default;

    Ref<BikeSwitcher> bikeSwitcher;
    Ref<Button> UnRagdollBikeButton, resetBikeButton;

    void RestoreBike();
    void ResetToStart();

    // The current bike stands where its first ride began, heading that way and upright.
    bool BikeAtStart() const;

    void Start() override;
    void Update() override;

private:
    // Where a bike stood when its first ride began: after the level put it in place.
    struct StartPose {
        Ref<TorvaneBikeController> bike;
        Vector3 position;
        Quaternion rotation;
    };
    const StartPose* StartOf(const TorvaneBikeController* bike) const;
    std::vector<StartPose> starts_;
};

}  // namespace Torvane
