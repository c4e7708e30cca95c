#pragma once
// The five levels' designer values, read from data/levels.json.
#include <string>
#include <vector>

struct LevelSpec {
    std::string objective;
    float timer = 180;
    float cutscene = 5;
    float closingCutscene = 3;
    int kills = 0;
    bool rifle = false;
};

// Missing or broken entries are logged with the file and field and fall back to defaults;
// the list always holds five levels.
std::vector<LevelSpec> LoadLevelSpecs();
