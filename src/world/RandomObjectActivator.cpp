/*
 * Switches a set of alternative objects so that one random entry, or those of a given category,
 * are active and the rest are not.
 */
#include "world/RandomObjectActivator.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

void RandomObjectActivator::EnableRandomObject() {
    if (randomObjects.empty()) return;
    const size_t chosen = static_cast<size_t>(Random::Range(0, static_cast<int>(randomObjects.size())));
    // Goes through the whole list so that a look left on by an earlier call is switched off.
    for (size_t i = 0; i < randomObjects.size(); ++i)
        if (randomObjects[i].currentObj) randomObjects[i].currentObj->SetActive(i == chosen);
}

void RandomObjectActivator::ActivateIndexBasedObject(PassengerCategories passengerCategorie) {
    for (auto& entry : randomObjects)
        if (entry.currentObj) entry.currentObj->SetActive(entry.passenger == passengerCategorie);
}

void RandomObjectActivator::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(randomObjects);
}
