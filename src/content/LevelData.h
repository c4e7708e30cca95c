#pragma once
// The five levels' designer values, read from data/levels.json.
#include <string>
#include <vector>

#include "gameplay/LevelObjectives.h"

struct LevelSpec {
    std::string objective;
    float timer = 180;
    float cutscene = 5;
    float closingCutscene = 3;
    int kills = 0;
    bool rifle = false;
    bool startBesideCar = false;   // the player starts at the car's door instead of on the sidewalk
    bool faceAlongStreet = false;  // the player starts facing along the sidewalk, not the road
    std::string vehicle;           // "bike" or "tank": also waiting along the lane when the level opens
    float goalAhead = 0;           // > 0: the goal is this far ahead of the start (the car's, beside it)
    LevelsData objectives;         // shown on the HUD while the level runs
};

// Missing or broken entries are logged with the file and field and fall back to defaults;
// the list always holds five levels.
std::vector<LevelSpec> LoadLevelSpecs();
