#pragma once
// The chosen character, vehicle and gun made visible in a gameplay scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

// Shows one entry of a list and hides the rest; an index outside the list shows the first.
void ShowOnly(const std::vector<Ref<GameObject>>& list, int index);

class LoadSelectedPlayer : public Behaviour {
    TT_COMPONENT(LoadSelectedPlayer)
    void ListFields(FieldTable& t) override;
    static inline Ref<LoadSelectedPlayer> Instance;
    std::vector<Ref<GameObject>> SelectedPlayer;

    void Awake() override;
    void Start() override { TurnOnPlayersWithFunc(); }
    void TurnOnPlayersWithFunc();
    void TurnOffPlayersWithFunction();
    Ref<GameObject> At(int index) const;

private:
    Routine ShowAfterDelay();
};

class LoadSelectedCar : public Behaviour {
    TT_COMPONENT(LoadSelectedCar)
    void ListFields(FieldTable& t) override;
    static inline Ref<LoadSelectedCar> Instance;
    std::vector<Ref<GameObject>> PayerCars;

    void Awake() override;
    // The vehicle at that index of the level's list, or null outside it.
    GameObject* SpawnCar(int index) const;
};

class LoadSelectedGun : public Behaviour {
    TT_COMPONENT(LoadSelectedGun)
    void ListFields(FieldTable& t) override;
    static inline Ref<LoadSelectedGun> Instance;
    std::vector<Ref<GameObject>> PayerGuns;

    void Awake() override;
    void Start() override;
};
