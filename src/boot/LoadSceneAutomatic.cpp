#include "boot/LoadSceneAutomatic.h"

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"

void LoadSceneAutomatic::Start() { routine_ = StartCoroutine(LoadAfterDelay()); }

void LoadSceneAutomatic::OnDisable() {
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
}

Routine LoadSceneAutomatic::LoadAfterDelay() {
    co_await WaitForSeconds{delayInLoading};
    routine_ = {};
    SceneManager::LoadScene(sceneToLoadName);
}

void LoadSceneAutomatic::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["sceneToLoadName"] = sceneToLoadName;
    out["delayInLoading"] = delayInLoading;
}
