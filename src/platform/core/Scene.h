#pragma once
// Scenes are registered builders: loading one runs its builder on a fresh scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EventList.h"

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

private:
    friend class Engine;
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
};

// Progress of a background load: 0 to 0.9 while preparing, 1 once the scene is live.
// With allowSceneActivation false it holds at 0.9.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(std::string name, int buildIndex, Builder build);
    static void ClearRegistry();
    static bool Exists(std::string_view name);
    // The registered scene names, in build-index order.
    static std::vector<std::string> Names();
    static int sceneCountInBuildSettings();

    // Replaces the current scene at the end of the frame. Unknown scenes log an
    // error, leave the current scene and return false.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();

    // Raised after a new scene is built and its objects got Awake/OnEnable.
    static inline Notification<Scene&> sceneLoaded;
    // Raised once per engine, right before the first scene is built (start-up steps).
    static inline Notification<> beforeFirstSceneLoad;
};
