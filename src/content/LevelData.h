#pragma once
// The five levels' designer values and the open world's objective line, read from
// data/levels.json.
#include <string>
#include <vector>

#include "gameplay/LevelObjectives.h"

struct LevelSpec {
    std::string objective;
    // City landmarks (see City::landmarks): where the player starts, where the chosen car
    // waits and where the completion trigger stands.
    std::string start, carStart, goal;
    float timer = 180;
    float cutscene = 5;
    float closingCutscene = 3;
    int kills = 0;
    bool rifle = false;
    float rifleAhead = 8;          // the rifle lies this far ahead of the player's start
    bool startBesideCar = false;   // the player starts at the car's door instead of on the sidewalk
    bool faceAlongStreet = false;  // the player starts facing along the sidewalk, not the road
    std::string vehicle;           // "bike" or "tank": also waiting along the lane when the level opens
    float vehicleTurn = 0;         // degrees the level's vehicle is turned from the lane, to face its route
    std::vector<float> ramps;      // kickers this far ahead of the level's vehicle, in its lane
    float goalAhead = 0;           // > 0: the goal is this far ahead of the start (the vehicle's, the car's
                                   // beside it, else the player's) instead of at its landmark
    LevelsData objectives;         // shown on the HUD while the level runs
    float pedestrianCrossing = 0;  // > 0: someone steps onto the road this far ahead of the car
};

struct LevelData {
    static constexpr size_t kLevels = 5;
    std::vector<LevelSpec> levels = std::vector<LevelSpec>(kLevels);
    std::string openWorldObjective;
};

// False, with the reason, when the file is missing, does not parse or lacks its five levels:
// the game's own data is damaged and `out` keeps neutral levels. A wrong optional field is
// logged with the file and field and keeps its default.
bool LoadLevelData(LevelData& out, std::string& error);
