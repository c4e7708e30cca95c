#pragma once
// The view behind the congratulations, complete and fail panels of a gameplay scene.
class GameManager;

void BuildLevelEndCamera(GameManager* gm);
