/*
 * Adapts the list of vehicles to the shared ItemSelection shop: it supplies the key prefix, the
 * facts about each vehicle and what happens once one is confirmed.
 */
#include "menus/CarSelection.h"

#include "menus/UIManager.h"
#include "platform/core/FieldTable.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

CarSelection::CarSelection() : ItemSelection({.unlockKeyPrefix = "Car", .hidePreviewsAtStart = true}) {}

void CarSelection::Awake() {
    // The first instance stays registered; a later one still works but is not reached through
    // Instance.
    if (!Instance) Instance = Ref<CarSelection>(this);
}

ItemSelection::Facts CarSelection::At(int index) const {
    // at() throws on an index outside the list instead of reading past it.
    const CarInfo& c = cars.at(static_cast<size_t>(index));
    return {c.carPrefab.Get(), c.price, c.unlocked, c.isFirstCar, {c.speed, c.brake, c.power, c.engine}};
}

void CarSelection::Confirm() {
    // Stored before the next panel opens; selectedCarIndex must be a valid place in the list, as
    // this access is unchecked.
    PlayerPrefs::SetInt(PrefKeys::SelectedCar, cars[static_cast<size_t>(selectedCarIndex)].indexInGamePlay);
    if (UIManager::instance) UIManager::instance->CharacterSelectionPanel();
}

void CarSelection::ListFields(FieldTable& t) {
    ItemSelection::ListFields(t);
    t.Copied(cars);
    t.Copied(CarsMainObject);
    t.Copied(carBelowParticles);
    t.Copied(selectedCarIndex);
    t.Copied(currentCar);
    t.Copied(totalCarsUnlockedWithCoins);
}
