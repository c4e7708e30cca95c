#pragma once
// On a body of water the walker can swim in: offers the swimming button while the walking
// player is in it (the gameplay manager shows it only once the character actually swims).
#include "platform/core/Component.h"

class SwimmingArea : public Behaviour {
    TT_COMPONENT(SwimmingArea)
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
