#pragma once
// Waits for the tracking-permission answer, then loads "Splash" once. On the
// desktop the status never settles, so SceneLoad is the starter that leads on.
#include "platform/core/Component.h"

class ATTAcess : public Behaviour {
    TT_COMPONENT(ATTAcess)
    void ListFields(FieldTable& t) override;
    bool sceneLoaded = false;
    void Update() override;
};
