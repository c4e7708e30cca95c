#pragma once
// Loads a scene after a delay of game time; disabling it cancels the load.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

class LoadSceneAutomatic : public Behaviour {
    TT_COMPONENT(LoadSceneAutomatic)
    void ListFields(FieldTable& t) override;
    std::string sceneToLoadName = "Menu";
    float delayInLoading = 1;

    void Start() override;
    void OnDisable() override;

private:
    Routine LoadAfterDelay();
    CoroutineHandle routine_;
};
