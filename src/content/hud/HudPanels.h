#pragma once
// The play screen's parts, one builder each, on the HUD canvas `c` (Hud.h puts them in order).
#include <string>

class GameManager;
class Transform;

// The level's number and objective line along the top.
void BuildLevelReadouts(Transform* c, GameManager& gm);
// Pause, hidden with the other controls over cutscenes.
void BuildPauseButton(Transform* c, GameManager& gm);
// Enter and exit buttons for the car, bike and tank, shown when the player can use them.
void BuildVehicleButtons(Transform* c, GameManager& gm);
void BuildPausePanel(Transform* c, GameManager& gm);
void BuildFailPanel(Transform* c, GameManager& gm);
// `hasNextLevel`: the last level's panel leads only home.
void BuildCompletePanel(Transform* c, GameManager& gm, bool hasNextLevel);
void BuildCongratsPanel(Transform* c, GameManager& gm);
// The objective read before the level starts.
void BuildObjectivePanel(Transform* c, GameManager& gm, const std::string& objective);
void BuildHudLoadingPanel(Transform* c, GameManager& gm);
void BuildNoVideoPanel(Transform* c, GameManager& gm);
void BuildSkipCutsceneButton(Transform* c, GameManager& gm);
