#pragma once
// One look out of several switched on: at random, or the ones that match a category.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shared/GameTypes.h"

struct PassengerTypeObject {
    PassengerCategories passenger = PassengerCategories::Male;
    Ref<GameObject> currentObj;
};

class RandomObjectActivator : public Behaviour {
    TT_COMPONENT(RandomObjectActivator)
    void ListFields(FieldTable& t) override;
    std::vector<PassengerTypeObject> randomObjects;

    void EnableRandomObject();
    void ActivateIndexBasedObject(PassengerCategories passengerCategorie);
};
