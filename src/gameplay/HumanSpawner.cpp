/*
 * Goes through the character list, hides every entry but the chosen one, and makes that one
 * current for the gameplay manager, the saved preference and this spawner. Both Spawn overloads
 * end in Switch, with or without a point to place the model at. The other methods act on the
 * activePlayer and activePlayerCamera that Switch last set.
 */
#include "gameplay/HumanSpawner.h"

#include <nlohmann/json.hpp>

#include "control/CharacterComponents.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameMode.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "shared/Interfaces.h"

void HumanSpawner::Awake() {
    if (!Instance) Instance = Ref<HumanSpawner>(this);
}

void HumanSpawner::Start() {
    // With isDebug set, the charactertoSpawn value on the component is used instead of the saved
    // choice.
    if (!isDebug) charactertoSpawn = PlayerPrefs::GetInt(PrefKeys::SelectedCharacter);
    // In other modes nothing is spawned here; SpawnCharacterForLevelMode does it with the same
    // charactertoSpawn.
    if (GameMode::Current() == Modes::OpenWorld) Spawn(charactertoSpawn);
}

void HumanSpawner::Spawn(int id) { Switch(id, nullptr); }

void HumanSpawner::Spawn(int id, const Transform& point) { Switch(id, &point); }

// An id outside the list hides every character and leaves the saved choice and activePlayer
// unchanged.
void HumanSpawner::Switch(int id, const Transform* point) {
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        Characters& c = objects[i];
        if (i != id) {
            if (c.characterModel) c.characterModel->SetActive(false);
            if (c.characterCamera) c.characterCamera->SetActive(false);
            continue;
        }
        if (!point) Debug::Log(std::to_string(i) + " Selected Character");
        // The model is moved before it is switched on below, so it appears already in place.
        if (point && c.characterModel)
            c.characterModel->transform()->SetPositionAndRotation(point->position(), point->rotation());
        if (GameManager::Instance) {
            GameManager::Instance->currentPlayer = c.characterModel;
            GameManager::Instance->invPlayerCamera = c.characterCamera;
        }
        // Start reads this number back as an index into objects, so each entry's
        // characterIndexInPlayerPrefs has to equal its position in the list.
        PlayerPrefs::SetInt(PrefKeys::SelectedCharacter, c.characterIndexInPlayerPrefs);
        // Drivers and riders follow the character now played, also after a change at a stand.
        charactertoSpawn = id;
        activePlayer = c.characterModel;
        activePlayerCamera = c.characterCamera;
        // Without a point, an assigned cutscene starts instead and the chosen model and camera are
        // not switched on here. A change at a point skips the cutscene.
        if (!point && cutsceneForShowingVehicles) {
            cutsceneForShowingVehicles->SetActive(true);
        } else {
            if (c.characterModel) c.characterModel->SetActive(true);
            if (c.characterCamera) c.characterCamera->SetActive(true);
        }
    }
}

void HumanSpawner::TogglePlayer(bool on) {
    if (activePlayer) activePlayer->SetActive(on);
    if (activePlayerCamera) activePlayerCamera->SetActive(on);
}

void HumanSpawner::ToggleSprintEffectOfCurrentPlayer(bool on) {
    if (auto* extras = activePlayer ? activePlayer->GetComponent<CharacterComponents>() : nullptr) extras->Sprinitng(on);
}

bool HumanSpawner::ActivePlayerIsSwimming() const {
    auto* extras = activePlayer ? activePlayer->GetComponent<CharacterComponents>() : nullptr;
    return extras && extras->IsSwimming();
}

void HumanSpawner::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("charactertoSpawn", charactertoSpawn);
    t.Show("activePlayer", [this] { return activePlayer ? activePlayer->name : ""; });
    t.Copied(isDebug);
    t.Copied(activePlayer);
    t.Copied(activePlayerCamera);
    t.Copied(cutsceneForShowingVehicles);
    t.Copied(objects);
}
