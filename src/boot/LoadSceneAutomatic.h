#pragma once
// Loads a scene after a delay of game time; disabling it cancels the load.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

class LoadSceneAutomatic : public Behaviour {
    TT_COMPONENT(LoadSceneAutomatic)
    std::string sceneToLoadName = "Menu";
    float delayInLoading = 1;

    void Start() override;
    void OnDisable() override;
    void DescribeFields(Fields& out) const override;

private:
    Routine LoadAfterDelay();
    CoroutineHandle routine_;
};
