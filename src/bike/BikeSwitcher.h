#pragma once
// Several bikes in a scene, one out at a time: next and previous put the current one away and
// bring the other out (restored if it had crashed).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;

namespace Torvane {

class TorvaneBikeController;

class BikeSwitcher : public Behaviour {
    TT_COMPONENT(BikeSwitcher)
    void ListFields(FieldTable& t) override;
    std::vector<Ref<TorvaneBikeController>> bikes;
    Ref<Button> nextBikeButton, previousBikeButton;
    int currentBikeIndex = 0;

    void SwitchToNextBike();
    void SwitchToPreviousBike();
    TorvaneBikeController* GetCurrentBike() const;

    void Start() override;

private:
    void EnableBike(int i);
    void DisableBike(int i);
    int Count() const { return static_cast<int>(bikes.size()); }
};

}  // namespace Torvane
