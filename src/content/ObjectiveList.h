#pragma once
// A level's objective list: read from its entry in data/levels.json, run by a level
// controller inside the level's content (so only the level being played runs it), and
// shown on the HUD's objective list.
#include <nlohmann/json.hpp>
#include <string>

#include "gameplay/LevelObjectives.h"

class ObjectiveUIManager;
class Transform;

// The "objectives" list of one level entry: [{"type": "destroy", "name": ..., "target": 3},
// {"type": "collect" | "time" (with "duration") | "nohit"}]; "optional": true marks an
// optional one. Bad entries are logged with the file and skipped.
LevelsData ParseLevelObjectives(const nlohmann::json& level, const std::string& file, size_t index);

// The HUD's list (its own canvas, fitted to the safe area), shared by the levels.
ObjectiveUIManager* BuildObjectiveListHud();

// The level's controller under its content; nothing when the level has no objectives.
void BuildLevelController(const LevelsData& data, Transform* levelContent, ObjectiveUIManager* list);
