#pragma once
// A level's own vehicle (the bike or the tank): waiting on the road beside the start and
// facing its route, the chosen car parked behind it out of its way, and the level's kickers
// laid in its lane.
#include "content/City.h"

class GameObject;
class LevelManager;
class Transform;
struct LevelSpec;

struct LevelVehicleSpots {
    CityPoint vehicle;  // on the road, facing the route
    CityPoint car;      // on the road, behind the vehicle
};

// Parks the level's vehicle at its spot whenever the level opens and lays its kickers.
// lane: the level's car start on the road.
LevelVehicleSpots PlaceLevelVehicle(LevelManager& level, const LevelSpec& spec, const CityPoint& lane,
                                    Transform* content);

// A street kicker for the bike; at: its foot on the ground, facing up it.
GameObject* Kicker(const CityPoint& at, Transform* parent);
