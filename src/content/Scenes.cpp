#include "content/Scenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void RegisterScenes() {
    SceneManager::Register("Boot", 0, [] { GameObject::Create("SceneLoad"); });
}
