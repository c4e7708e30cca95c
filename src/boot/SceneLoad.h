#pragma once
// The boot scene's starter: moves on to build index 1 on its first frame.
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

class SceneLoad : public Behaviour {
    TT_COMPONENT(SceneLoad)
    void Start() override { SceneManager::LoadScene(1); }
};
