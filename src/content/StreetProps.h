#pragma once
// What stands on the city's pavements besides lamps: explosive barrels that wreck when shot
// or rammed, benches and bins that switch off far behind the player, a scrolling sign on
// the plaza, pop-up notices at the yards and a jogger in the park.
#include <vector>

#include "platform/math/Vector3.h"

class GameObject;
struct City;

struct StreetProps {
    std::vector<GameObject*> decor;  // what a low-memory phone goes without
    GameObject* sign = nullptr;      // moved by memory tier
};

// Benches and bins keep clear of `levelStarts`, where players start.
StreetProps BuildStreetProps(const City& city, const std::vector<Vector3>& levelStarts);
