#pragma once
// The levels' cutscene cameras: an opening flight from over the goal down to the player and a
// closing half turn round the goal, both routed clear of the city's walls, roofs and trees.
#include "content/City.h"

class GameObject;
class Transform;

// From high over where the level ends, down to just behind the player.
GameObject* OpeningFlyOver(const City& city, const CityPoint& start, Vector3 focus, float seconds, Transform* parent);

// Half a turn round where the level ended, climbing, watching the player.
GameObject* ClosingFlyOver(const City& city, Vector3 focus, float seconds, Transform* parent);
