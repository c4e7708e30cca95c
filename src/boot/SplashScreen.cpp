#include "boot/SplashScreen.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

void SplashScreen::OnEnable() {
    if (sceneName.empty()) {
        Debug::LogError("Scene name is not set.");
        return;
    }
    std::string scene = sceneName;
    bars.Fill(initialDelay, Ref<Object>(this), [scene] { SceneManager::LoadSceneAsync(scene); });
}

void SplashScreen::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["sceneName"] = sceneName;
    out["initialDelay"] = initialDelay;
}
