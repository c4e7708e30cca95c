#pragma once
// The driver models sitting in a car, one per character index; the chosen character's shows.
#include <vector>

#include "platform/core/Component.h"

class DriverInCar : public Behaviour {
    TT_COMPONENT(DriverInCar)
    void ListFields(FieldTable& t) override;
    std::vector<Ref<GameObject>> drivers;

    void EnableDriver();
    void DisableDriver();
};
