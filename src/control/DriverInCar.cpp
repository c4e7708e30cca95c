/*
 * Shows the driver model that matches the chosen character and hides the others, or hides them
 * all.
 */
#include "control/DriverInCar.h"

#include "gameplay/HumanSpawner.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void DriverInCar::EnableDriver() {
    // Falls back to index 0 without a spawner; an index past the list shows nobody.
    int chosen = HumanSpawner::Instance ? HumanSpawner::Instance->charactertoSpawn : 0;
    for (size_t i = 0; i < drivers.size(); ++i)
        if (drivers[i]) drivers[i]->SetActive(static_cast<int>(i) == chosen);
}

void DriverInCar::DisableDriver() {
    for (auto& d : drivers)
        if (d) d->SetActive(false);
}

void DriverInCar::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(drivers);
}
