#pragma once
// Where the drivable vehicles wait in the city: the cars nose to tail in the kerbside bays
// beside the open-world start, the tank in its own bay, each at rest on its wheels or tracks.
#include <vector>

struct City;
class GameObject;

void ParkCars(const std::vector<GameObject*>& cars, const City& city);
void ParkTank(GameObject* tank, const City& city);
