#include "content/Scenes.h"

#include "boot/GameBoot.h"
#include "boot/PluginManager.h"
#include "boot/SceneLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
void BuildBoot() {
    GameObject::Create("SceneLoad")->AddComponent<SceneLoad>();
    auto* plugins = GameObject::Create("PluginManager");
    GameObject::Create("Canvas_Plugin", plugins->transform());
    plugins->AddComponent<PluginManager>();
}
}  // namespace

void RegisterScenes() {
    GameBoot::RegisterBeforeFirstScene();
    SceneManager::Register("Boot", 0, BuildBoot);
}
