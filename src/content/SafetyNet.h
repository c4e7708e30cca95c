#pragma once
// The bound below the city that brings the falling player back, on foot or in a vehicle.
struct City;
class GameManager;
void AddWorldSafetyNet(const City& city, const GameManager& gm);
