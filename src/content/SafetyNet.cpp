/*
 * Creates the safety net, sized to the city, and lists the characters and vehicles it watches.
 */
#include "content/SafetyNet.h"

#include "content/City.h"
#include "gameplay/GameManager.h"
#include "gameplay/LoadSelected.h"
#include "world/WorldSafetyNet.h"

void AddWorldSafetyNet(const City& city, const GameManager& gm) {
    auto* net = GameObject::Create("WorldSafetyNet")->AddComponent<WorldSafetyNet>();
    net->halfExtent = city.halfExtent;
    for (const auto& character : gm.SelectedPlayer) net->watched.push_back(character);
    // Inactive objects are searched too; without a car loader, only the characters are watched.
    if (auto* vehicles = FindObjectOfType<LoadSelectedCar>(true))
        for (const auto& vehicle : vehicles->PayerCars) net->watched.push_back(vehicle);
}
