#pragma once
// The play screen of both gameplay scenes ("GameplayCanvas"): the level's number and objective,
// pause, the vehicle enter and exit buttons, the pause, fail, complete, objective, loading and
// no-video panels, and the cutscene's skip button, all wired to the gameplay manager.
#include <vector>

class GameManager;
struct LevelSpec;

void BuildHud(GameManager& gm, const std::vector<LevelSpec>& levels);
