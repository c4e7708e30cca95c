#pragma once
// On a closing cutscene: as it starts, its flight turns to watch what the player ended the
// level in (the car rolling on past the finish, the bike, the tank) rather than the finish.
#include "platform/core/Component.h"

class FlyOverCamera;

class WatchThePlayer : public Behaviour {
    TT_COMPONENT(WatchThePlayer)
    void ListFields(FieldTable& t) override;
    Ref<FlyOverCamera> flight;

    void OnEnable() override;
};
