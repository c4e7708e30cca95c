/*
 * Runs the boot registration and then gives the scene manager a name, build index and builder
 * function for each scene.
 */
#include "content/Scenes.h"

#include "boot/GameBoot.h"
#include "content/AdDemoScene.h"
#include "content/BikeLabScene.h"
#include "content/BootScenes.h"
#include "content/GameplayScenes.h"
#include "content/MenuScene.h"
#include "platform/core/Scene.h"

void RegisterScenes() {
    GameBoot::RegisterBeforeFirstScene();
    SceneManager::Register("Boot", 0, BuildBootScene);
    SceneManager::Register("Splash", 1, BuildSplashScene);
    SceneManager::Register("MainMenu", 2, BuildMenuScene);
    // This and the open world share one builder and differ only in the mode passed to it.
    SceneManager::Register("Gameplay", 3, [] { BuildGameplayScene(Modes::LevelMode); });
    SceneManager::Register("OpenWorld", 4, [] { BuildGameplayScene(Modes::OpenWorld); });
    SceneManager::Register("AdDemo", 5, BuildAdDemoScene);
    SceneManager::Register("BikeLab", 6, BuildBikeLabScene);
}
