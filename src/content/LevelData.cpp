#include "content/LevelData.h"

#include "content/ObjectiveList.h"
#include "platform/core/Log.h"
#include "platform/storage/GameData.h"
#include "platform/storage/Json.h"

std::vector<LevelSpec> LoadLevelSpecs() {
    constexpr size_t kLevels = 5;
    std::vector<LevelSpec> specs(kLevels);
    auto path = GameData::File("levels.json");
    const std::string file = path.string();
    nlohmann::json root;
    std::string error;
    if (!LoadJsonFile(path, root, error)) {
        Debug::LogError(error + "; the levels use built-in defaults");
        return specs;
    }
    auto levels = root.find("levels");
    if (levels == root.end() || !levels->is_array()) {
        Debug::LogError(file + ": levels: missing or not a list; the levels use built-in defaults");
        return specs;
    }
    if (levels->size() != kLevels)
        Debug::LogWarning(file + ": levels: expected 5 entries, found " + std::to_string(levels->size()));
    for (size_t i = 0; i < kLevels && i < levels->size(); ++i) {
        const auto& j = (*levels)[i];
        if (!j.is_object()) {
            Debug::LogError(file + ": levels[" + std::to_string(i) + "]: not an object");
            continue;
        }
        LevelSpec& s = specs[i];
        const std::string where = file + ": levels[" + std::to_string(i) + "]";
        s.objective = JsonGet<std::string>(j, "objective", s.objective, file);
        s.timer = JsonInRange(JsonGet<float>(j, "timer", s.timer, file), 1.0f, 3600.0f, s.timer, where, "timer");
        s.cutscene = JsonInRange(JsonGetOptional<float>(j, "cutscene", s.cutscene, file), 0.0f, 60.0f, s.cutscene,
                                 where, "cutscene");
        s.closingCutscene = JsonInRange(JsonGetOptional<float>(j, "closingCutscene", s.closingCutscene, file), 0.0f,
                                        60.0f, s.closingCutscene, where, "closingCutscene");
        s.kills = JsonInRange(JsonGetOptional<int>(j, "kills", s.kills, file), 0, 100, s.kills, where, "kills");
        s.rifle = JsonGetOptional<bool>(j, "rifle", s.rifle, file);
        s.startBesideCar = JsonGetOptional<bool>(j, "startBesideCar", s.startBesideCar, file);
        s.faceAlongStreet = JsonGetOptional<bool>(j, "faceAlongStreet", s.faceAlongStreet, file);
        s.vehicle = JsonGetOptional<std::string>(j, "vehicle", s.vehicle, file);
        if (!s.vehicle.empty() && s.vehicle != "bike" && s.vehicle != "tank") {
            Debug::LogWarning(file + ": levels[" + std::to_string(i) + "].vehicle: '" + s.vehicle +
                              "' is not bike or tank; ignored");
            s.vehicle.clear();
        }
        // Further than the city is wide would put the goal off the map (checked again where it is placed).
        s.goalAhead = JsonInRange(JsonGetOptional<float>(j, "goalAhead", s.goalAhead, file), 0.0f, 400.0f,
                                  s.goalAhead, where, "goalAhead");
        s.objectives = ParseLevelObjectives(j, file, i);
    }
    return specs;
}
