/*
 * Prepares the saved progress ahead of the first scene; one guard prevents a second subscription,
 * the other keeps an existing record from being replaced.
 */
#include "boot/GameBoot.h"

#include "platform/core/Scene.h"
#include "progress/GPDataBase.h"
#include "progress/SaveData.h"

void GameBoot::Init() {
    if (SaveData::Instance) return;
    SaveData::Instance = std::make_unique<SaveData>();
    GPDataBase::LoadProgress();
}

void GameBoot::RegisterBeforeFirstScene() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    SceneManager::beforeFirstSceneLoad.Subscribe(&GameBoot::Init);
}
