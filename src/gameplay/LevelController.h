#pragma once
// Runs a level's objective list: copies the level's objectives when it starts, feeds them
// named events ("Update" every frame, "PlayerHit", "ItemCollected", "EnemyDestroyed"), and
// says in the log when they are met. The level itself ends by its own trigger or kills.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/LevelObjectives.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ObjectiveUIManager;

class LevelController : public Behaviour {
    TT_COMPONENT(LevelController)
    void ListFields(FieldTable& t) override;
    LevelController() = default;

    LevelsData currentLevel;
    std::vector<std::unique_ptr<LevelObjective>> runtimeObjectives;
    Ref<ObjectiveUIManager> uiManager;
    bool completeOnAny = false;

    void Start() override { LoadLevel(currentLevel); }
    void Update() override;

    void LoadLevel(const LevelsData& level);
    void TriggerEvent(const std::string& eventName, const std::any& data = {});
    void CheckLevelComplete();

    // The running level's controller, for the enemies and pickups that report to it.
    static void Report(const std::string& eventName);
};
