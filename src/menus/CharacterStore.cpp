/*
 * Lets a walking player trade places with a character on display. After a delay, CharacterShop
 * deals the characters not being played out to its stands through ShowCharacter. Stepping onto a
 * stand registers it with the GameManager and shows the change button; the swap then spawns the
 * stand's character where the player is, and the stand takes the character that was given up.
 * Stepping off withdraws the registration.
 */
#include "menus/CharacterStore.h"

#include <nlohmann/json.hpp>

#include "cameras/ControlCameraState.h"
#include "control/VehicleTriggerButtons.h"
#include "gameplay/GameManager.h"
#include "gameplay/HumanSpawner.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"

namespace {
int PlayedCharacter() {
    // Without a spawner, character 0 counts as the one being played.
    return HumanSpawner::Instance ? HumanSpawner::Instance->charactertoSpawn : 0;
}
}  // namespace

void CharacterStore::Awake() {
    if (GameManager::Instance) changeHumanBtn = GameManager::Instance->changeHumanBtn;
}

void CharacterStore::ShowCharacter(int index) {
    // All models go dark first, so at most one is lit; an index outside the list leaves the stand
    // empty, yet is still recorded below as the offer.
    for (auto& model : allCharacters)
        if (model) model->SetActive(false);
    if (index >= 0 && index < static_cast<int>(allCharacters.size()) && allCharacters[index])
        allCharacters[index]->SetActive(true);
    characterToSpawn = index;
}

void CharacterStore::OnTriggerEnter(Collider& other) {
    if (!VehicleTriggerButtons::IsWalkingPlayer(other)) return;
    // Remembered on arrival because, after the swap, the spawner's number no longer tells which
    // character was given up.
    currentSelectedCharacter = PlayedCharacter();
    if (GameManager::Instance) GameManager::Instance->changeHumanObj = Ref<Behaviour>(this);
    if (changeHumanBtn) changeHumanBtn->SetActive(true);
    if (standMark) standMark->Select();
}

void CharacterStore::OnTriggerExit(Collider& other) {
    if (!VehicleTriggerButtons::IsWalkingPlayer(other)) return;
    // Only this stand's own registration: the walker may already stand on the next one.
    if (GameManager::Instance && GameManager::Instance->changeHumanObj.Get() == this)
        GameManager::Instance->changeHumanObj = {};
    if (changeHumanBtn) changeHumanBtn->SetActive(false);
    if (standMark) standMark->Deselect();
}

void CharacterStore::SpawnCharacterAtPlaceOfCurrentCharacter() {
    HumanSpawner* spawner = HumanSpawner::Instance.Get();
    GameObject* current = spawner ? spawner->activePlayer.Get() : nullptr;
    if (!spawner || !current) {
        Debug::LogWarning("Character stand: no walking player to change");
        return;
    }
    // The current walker's transform gives the place for the new one.
    spawner->Spawn(characterToSpawn, *current->transform());
    // Read again after Spawn, so the manager follows the spawner's new walker and not the old one.
    if (GameManager::Instance) GameManager::Instance->currentPlayer = spawner->activePlayer;
    if (spawner->activePlayerCamera)
        if (auto* state = spawner->activePlayerCamera->GetComponent<ControlCameraState>())
            state->ToggleInvCamera(true);
    if (changeHumanBtn) changeHumanBtn->SetActive(false);
    // The stand now offers the character given up: playing 0 at a stand showing 3, the player
    // becomes 3 and the stand shows 0.
    ShowCharacter(currentSelectedCharacter);
}

void CharacterStore::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("currentSelectedCharacter", currentSelectedCharacter);
    t("characterToSpawn", characterToSpawn);
    t.Copied(allCharacters);
    t.Copied(changeHumanBtn);
    t.Copied(standMark);
}

void CharacterShop::Start() {
    Invoke("FillStores", kFillDelay, [this] { FillStores(); });
}

void CharacterShop::FillStores() {
    // Read when the delay has run out and not in Start, so a character set in the meantime counts.
    const int played = PlayedCharacter();
    size_t next = 0;
    // Playing 2, the stands get 0, 1, 3 and 4 in order; the loop ends early if there are fewer
    // stands, and extra ones are left untouched.
    for (int n = 0; n < kCharacters && next < characterStores.size(); ++n) {
        if (n == played) continue;
        // The place advances even for a null stand, so the character dealt to it is not shown
        // elsewhere.
        if (auto& store = characterStores[next++]) store->ShowCharacter(n);
    }
}

void CharacterShop::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(characterStores);
}
