#pragma once
// Shows the chosen walking character (model and camera) and hides the others.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

struct Characters {
    Ref<GameObject> characterModel;
    Ref<GameObject> characterCamera;
    int characterIndexInPlayerPrefs = 0;
};

class HumanSpawner : public Behaviour {
    TT_COMPONENT(HumanSpawner)
    void ListFields(FieldTable& t) override;
    static inline Ref<HumanSpawner> Instance;

    bool isDebug = false;
    int charactertoSpawn = 0;
    Ref<GameObject> activePlayer, activePlayerCamera;
    Ref<GameObject> cutsceneForShowingVehicles;
    std::vector<Characters> objects;

    void Awake() override;
    void Start() override;

    void Spawn(int id);
    void Spawn(int id, const Transform& point);
    void SpawnCharacterForLevelMode() { Spawn(charactertoSpawn); }
    void TogglePlayer(bool on);
    // The active player's sprint dust on or off.
    void ToggleSprintEffectOfCurrentPlayer(bool on);
    // Whether the active player is in the water (the swimming add-on's state on its model).
    bool ActivePlayerIsSwimming() const;

private:
    void Switch(int id, const Transform* point);
};
