#pragma once
// The vehicle shop: browse, buy and choose the vehicle; the choice stored is the
// vehicle's number in the gameplay scene, not its place in this list.
#include <vector>

#include "menus/ItemSelection.h"
#include "progress/EntryRecords.h"

class CarSelection : public ItemSelection {
    TT_COMPONENT(CarSelection)
    void ListFields(FieldTable& t) override;
    static inline Ref<CarSelection> Instance;
    std::vector<CarInfo> cars;
    Ref<GameObject> CarsMainObject;  // never shown or hidden by the shop
    Ref<ParticleSystem> carBelowParticles;
    int selectedCarIndex = 0;
    Ref<GameObject> currentCar;
    int totalCarsUnlockedWithCoins = 0;

    CarSelection();
    void Awake() override;

    void SelectNextCar() { SelectNext(); }
    void SelectPreviousCar() { SelectPrevious(); }
    void SelectCar(int index) { Select(index); }
    void UnlockCar() { Unlock(); }
    void UnlockCarWithAd() { UnlockWithAd(); }
    void UseTheCar() { Use(); }
    void LoadUnlockedCars() { LoadUnlocked(); }
    void SaveUnlockedCars() { SaveUnlocked(); }
    void UnlockAllCars() { UnlockAll(); }

    int Count() const override { return static_cast<int>(cars.size()); }
    Facts At(int index) const override;
    int& Selected() override { return selectedCarIndex; }
    int Selected() const override { return selectedCarIndex; }
    Ref<GameObject>& Current() override { return currentCar; }
    ParticleSystem* Particle() const override { return carBelowParticles.Get(); }
    GameObject* PreviewStand() const override { return nullptr; }

protected:
    void SetUnlocked(int index, bool unlocked) override { cars[static_cast<size_t>(index)].unlocked = unlocked; }
    void MarkFirst() override { cars.front().isFirstCar = true; }
    void Confirm() override;
};
