/*
 * Turns the three landmark names in a level's data into points of the city, with a fixed fallback
 * for each, so a misspelt name costs a warning and not the level.
 */
#include "content/LevelPlaces.h"

#include "content/LevelData.h"
#include "platform/core/Log.h"

namespace {
CityPoint Find(const City& city, const std::string& name, const CityPoint& fallback, const char* fallbackName,
               size_t index, const char* field) {
    if (const CityPoint* point = city.Landmark(name)) return *point;
    Debug::LogWarning("levels.json: levels[" + std::to_string(index) + "]." + field + ": no landmark '" + name +
                      "' in the city; using " + fallbackName);
    return fallback;
}
}  // namespace

LevelPlaces PlacesOfLevel(const LevelSpec& spec, const City& city, size_t index) {
    return {Find(city, spec.start, city.openWorldStart, "the open-world start", index, "start"),
            Find(city, spec.carStart, city.carParking, "the car bay by the open-world start", index, "carStart"),
            Find(city, spec.goal, city.plaza, "the plaza", index, "goal")};
}

std::vector<Vector3> LevelStartPositions(const std::vector<LevelSpec>& levels, const City& city) {
    std::vector<Vector3> starts;
    // Each call looks up all three names although just the start is kept, so an unknown car start
    // or goal is logged from here too.
    for (size_t i = 0; i < levels.size(); ++i) starts.push_back(PlacesOfLevel(levels[i], city, i).start.position);
    return starts;
}
