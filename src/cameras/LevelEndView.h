#pragma once
// On a level's end panels: while the panel shows, a chase view of what the player last
// controlled, since the player's own cameras are off by then and the panel would stand on black.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class VehicleCameraFollow;

class LevelEndView : public Behaviour {
    TT_COMPONENT(LevelEndView)
    void ListFields(FieldTable& t) override;
    Ref<VehicleCameraFollow> view;  // on an inactive camera object

    void OnEnable() override;
    void OnDisable() override;
};
