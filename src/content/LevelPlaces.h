#pragma once
// A level's start, car start and goal: the city landmarks its data names.
#include <vector>

#include "content/City.h"

struct LevelSpec;

struct LevelPlaces {
    CityPoint start;     // the player's, on foot
    CityPoint carStart;  // the chosen car's, on the road
    CityPoint goal;      // the completion trigger's
};

// Level `index`'s landmarks in `city`. A name the city does not know is logged with the level and
// field and falls back: the open-world start, the kerbside car bay beside it, the plaza.
LevelPlaces PlacesOfLevel(const LevelSpec& spec, const City& city, size_t index);

// Where every level's player starts, for what must keep clear of them.
std::vector<Vector3> LevelStartPositions(const std::vector<LevelSpec>& levels, const City& city);
