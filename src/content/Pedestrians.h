#pragma once
// The city's people: six looks (business man, boy, two women, officer, man) as pooled walkers,
// the armed stranger each becomes when provoked, their ragdoll bodies, and the two spawners.
// The crowd's size comes from data/pedestrians.json.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class AIHumanSpawner;
class Transform;

struct CrowdSettings {
    int crowd = 10;
    int lowMemoryCrowd = 4;
    int midMemoryCrowd = 7;
    int poolPerLook = 2;
    int ragdollsPerLook = 2;
    bool placeAtStart = false;  // the whole crowd out a second in, not one every couple of seconds
};

// A crowd of `count` out from the start, whatever the data file says (--crowd).
void SetCrowdOverride(int count);

// Missing or bad values are logged with the file and field and keep their defaults.
CrowdSettings LoadCrowdSettings();

AIHumanSpawner* BuildPedestrians(const CrowdSettings& settings);

// A pedestrian stepping onto the road `ahead` metres in front of a car start, once, as the
// player's car comes near.
void BuildCrossingPedestrian(Vector3 carStart, Quaternion heading, float ahead, Transform* parent);
