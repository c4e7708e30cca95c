/*
 * Turns levels.json into a LevelData, separating damage that stops the load from values that can
 * be replaced. LoadLevelData checks the overall shape and gives up at the first fault in it, with
 * the reason in `error`. ReadLevel then converts one level at a time, starting from the defaults
 * of LevelSpec and falling back to them field by field. The result is gathered in a local and
 * handed over only at the end.
 */
#include "content/LevelData.h"

#include "content/ObjectiveList.h"
#include "platform/core/Log.h"
#include "platform/storage/GameData.h"
#include "platform/storage/Json.h"

namespace {
// Each read passes the field's current value as its fallback, so the defaults are kept in
// LevelSpec alone.
LevelSpec ReadLevel(const nlohmann::json& j, size_t i, const std::string& file) {
    LevelSpec s;
    const std::string where = file + ": levels[" + std::to_string(i) + "]";
    s.objective = JsonGet<std::string>(j, "objective", s.objective, file);
    s.start = JsonGet<std::string>(j, "start", s.start, where);
    s.carStart = JsonGet<std::string>(j, "carStart", s.carStart, where);
    s.goal = JsonGet<std::string>(j, "goal", s.goal, where);
    // A value outside the range is replaced by the default, not clamped: a timer of 0 becomes 180,
    // not 1.
    s.timer = JsonInRange(JsonGet<float>(j, "timer", s.timer, file), 1.0f, 3600.0f, s.timer, where, "timer");
    s.cutscene = JsonInRange(JsonGetOptional<float>(j, "cutscene", s.cutscene, file), 0.0f, 60.0f, s.cutscene, where,
                             "cutscene");
    s.closingCutscene = JsonInRange(JsonGetOptional<float>(j, "closingCutscene", s.closingCutscene, file), 0.0f, 60.0f,
                                    s.closingCutscene, where, "closingCutscene");
    s.kills = JsonInRange(JsonGetOptional<int>(j, "kills", s.kills, file), 0, 100, s.kills, where, "kills");
    s.rifle = JsonGetOptional<bool>(j, "rifle", s.rifle, file);
    s.rifleAhead = JsonInRange(JsonGetOptional<float>(j, "rifleAhead", s.rifleAhead, file), 0.0f, 50.0f, s.rifleAhead,
                               where, "rifleAhead");
    s.startBesideCar = JsonGetOptional<bool>(j, "startBesideCar", s.startBesideCar, file);
    s.faceAlongStreet = JsonGetOptional<bool>(j, "faceAlongStreet", s.faceAlongStreet, file);
    s.vehicle = JsonGetOptional<std::string>(j, "vehicle", s.vehicle, file);
    // An empty string means the level has no vehicle of its own, so an unknown name is cleared to
    // that and the level still loads.
    if (!s.vehicle.empty() && s.vehicle != "bike" && s.vehicle != "tank") {
        Debug::LogWarning(file + ": levels[" + std::to_string(i) + "].vehicle: '" + s.vehicle +
                          "' is not bike or tank; ignored");
        s.vehicle.clear();
    }
    s.vehicleTurn = JsonInRange(JsonGetOptional<float>(j, "vehicleTurn", s.vehicleTurn, file), -360.0f, 360.0f,
                                s.vehicleTurn, where, "vehicleTurn");
    s.ramps = JsonGetOptional<std::vector<float>>(j, "ramps", s.ramps, file);
    // A list that is too long is dropped whole, not cut to its first twenty.
    if (s.ramps.size() > 20) {
        Debug::LogWarning(where + ": ramps: " + std::to_string(s.ramps.size()) + " kickers, more than 20; none placed");
        s.ramps.clear();
    }
    // A bad distance becomes 0 but keeps its place, so {30, 500} turns into {30, 0} and the count
    // is unchanged.
    for (float& ahead : s.ramps) ahead = JsonInRange(ahead, 0.0f, 400.0f, 0.0f, where, "ramps");
    // Further than the city is wide would put the goal off the map (checked again where it is placed).
    s.goalAhead = JsonInRange(JsonGetOptional<float>(j, "goalAhead", s.goalAhead, file), 0.0f, 400.0f, s.goalAhead,
                              where, "goalAhead");
    s.objectives = ParseLevelObjectives(j, file, i);
    s.pedestrianCrossing = JsonInRange(JsonGetOptional<float>(j, "pedestrianCrossing", s.pedestrianCrossing, file),
                                       0.0f, 400.0f, s.pedestrianCrossing, where, "pedestrianCrossing");
    return s;
}
}  // namespace

bool LoadLevelData(LevelData& out, std::string& error) {
    const auto path = GameData::File("levels.json");
    const std::string file = path.string();
    nlohmann::json root;
    if (!LoadJsonFile(path, root, error)) return false;
    // A root that is not an object gives end(), so the test below covers both a wrong root and a
    // missing key.
    auto levels = root.is_object() ? root.find("levels") : root.end();
    if (levels == root.end() || !levels->is_array()) {
        error = file + ": levels: missing or not a list";
        return false;
    }
    // Extra levels are refused as well as missing ones. The 5 in the message is written out, so it
    // has to change along with kLevels.
    if (levels->size() != LevelData::kLevels) {
        error = file + ": levels: expected 5 entries, found " + std::to_string(levels->size());
        return false;
    }
    // Filled apart from `out`, so a fault in a later level leaves the caller's data untouched.
    LevelData data;
    for (size_t i = 0; i < LevelData::kLevels; ++i) {
        const auto& j = (*levels)[i];
        if (!j.is_object() || !j.contains("objective")) {
            error = file + ": levels[" + std::to_string(i) + "]: not a level with an objective";
            return false;
        }
        data.levels[i] = ReadLevel(j, i, file);
    }
    // This section is optional: without it the objective stays empty and the load still succeeds.
    if (auto world = root.find("openWorld"); world != root.end())
        data.openWorldObjective = JsonGetOptional<std::string>(*world, "objective", "", file);
    out = std::move(data);
    return true;
}
