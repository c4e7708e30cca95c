/*
 * Keeps its own copies of a level's objectives and passes them named events; each objective
 * decides for itself what an event means. Every frame Update sends "Update" first and then checks
 * completion, so progress made in that event counts in the same frame.
 */
#include "gameplay/LevelController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gameplay/ObjectiveUIManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void LevelController::LoadLevel(const LevelsData& level) {
    runtimeObjectives.clear();
    for (const auto& asset : level.objectives) {
        if (!asset) continue;
        // Progress is kept on the clone, so the level's own objective data stays unchanged and
        // loading again starts afresh.
        auto copy = asset->Clone();
        copy->Initialize(*this);
        runtimeObjectives.push_back(std::move(copy));
    }
    if (uiManager) uiManager->Setup(runtimeObjectives);
    else Debug::LogWarning("LevelController: no objective list to show the objectives on");
}

void LevelController::Update() {
    TriggerEvent("Update");
    CheckLevelComplete();
}

void LevelController::TriggerEvent(const std::string& eventName, const std::any& data) {
    // An objective must not cause LoadLevel from inside its handler, since that clears the list
    // being walked here.
    for (auto& objective : runtimeObjectives) objective->OnEventTriggered(eventName, data);
}

void LevelController::CheckLevelComplete() {
    auto done = [](const std::unique_ptr<LevelObjective>& o) { return o->IsCompleted(); };
    // With no objectives, the any rule is never met, while the all rule is met at once.
    if (completeOnAny) {
        if (std::any_of(runtimeObjectives.begin(), runtimeObjectives.end(), done))
            Debug::Log("LEVEL COMPLETE (ANY) 🎉");
        return;
    }
    if (std::all_of(runtimeObjectives.begin(), runtimeObjectives.end(), done)) Debug::Log("LEVEL COMPLETE 🎉");
}

void LevelController::Report(const std::string& eventName) {
    // Without a controller in the scene the event is dropped.
    if (auto* controller = FindObjectOfType<LevelController>()) controller->TriggerEvent(eventName);
}

void LevelController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        out["levelName"] = currentLevel.levelName;
        out["completeOnAny"] = completeOnAny;
        auto& list = out["objectives"] = Fields::array();
        for (const auto& o : runtimeObjectives) list.push_back({{"text", o->GetProgressText()}, {"completed", o->IsCompleted()}});
    });
    t.Copied(currentLevel);
    t.Copied(uiManager);
    t.Copied(completeOnAny);
}
