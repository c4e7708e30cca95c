#pragma once
// The level mode's five levels ("LevelsObjectsManager"): each level's starts, goal or targets,
// rifle, fly-overs, objective controller and crossing pedestrian, under its own object so that
// only the level being played is switched on.
#include <vector>

class ObjectiveUIManager;
struct City;
struct LevelSpec;

void BuildLevelRegistry(const std::vector<LevelSpec>& levels, const City& city, ObjectiveUIManager* objectiveList);
