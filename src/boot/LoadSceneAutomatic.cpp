/*
 * Runs the delayed load as a coroutine whose handle is kept, so that OnDisable can stop it while
 * it waits.
 */
#include "boot/LoadSceneAutomatic.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Scene.h"

void LoadSceneAutomatic::Start() { routine_ = StartCoroutine(LoadAfterDelay()); }

void LoadSceneAutomatic::OnDisable() {
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
}

Routine LoadSceneAutomatic::LoadAfterDelay() {
    co_await WaitForSeconds{delayInLoading};
    // Cleared before the load, so an OnDisable during the scene change does not try to stop the
    // coroutine that is still running.
    routine_ = {};
    SceneManager::LoadScene(sceneToLoadName);
}

void LoadSceneAutomatic::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("sceneToLoadName", sceneToLoadName);
    t("delayInLoading", delayInLoading);
}
