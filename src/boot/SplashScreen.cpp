/*
 * Passes the bars a callback that starts an asynchronous load of the named scene; with an empty
 * name it logs an error and the bars never start.
 */
#include "boot/SplashScreen.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

void SplashScreen::OnEnable() {
    if (sceneName.empty()) {
        Debug::LogError("Scene name is not set.");
        return;
    }
    // The callback holds its own copy of the name, so it reads nothing from this object when it
    // runs.
    std::string scene = sceneName;
    bars.Fill(initialDelay, Ref<Object>(this), [scene] { SceneManager::LoadSceneAsync(scene); });
}

void SplashScreen::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("sceneName", sceneName);
    t("initialDelay", initialDelay);
    t.Copied(bars);
}
