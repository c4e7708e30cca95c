/*
 * Ends a drive at a mission point when the player's collider enters the trigger. The exit and the
 * gun pickup happen at once, while AfterExit clears the markers and the car controls shortly
 * after.
 */
#include "control/ExitPlayShooterControllerOn.h"

#include "gameplay/GameManager.h"
#include "gameplay/LevelsObjectsManager.h"
#include "gameplay/PlayerTags.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"

void ExitPlayShooterControllerOn::OnTriggerEnter(Collider& other) {
    if (!IsPlayerCollider(other)) return;
    Debug::Log("");
    // Only a driver is put out: a walker would be pulled back to the parked car's door.
    if (GameManager::Instance && GameManager::Instance->currentPlayerState == CurrentPlayerState::InVehicle)
        GameManager::Instance->CarExitFuncCall();
    if (ShowGunHere) ShowGunHere->SetActive(true);
    // The delay lets the vehicle exit run first, before AfterExit switches off the car's
    // controller object.
    Invoke("AfterExit", 0.1f, [this] { AfterExit(); });
}

void ExitPlayShooterControllerOn::AfterExit() {
    if (particleHere) particleHere->SetActive(false);
    // Each link is checked, so a scene without a running level just skips the arrows.
    if (LevelsObjectsManager::Instance && LevelsObjectsManager::Instance->currentLevelManager)
        if (auto& arrows = LevelsObjectsManager::Instance->currentLevelManager->helperArrows) arrows->SetActive(false);
    if (GameManager::Instance && GameManager::Instance->carPlayerContorller)
        GameManager::Instance->carPlayerContorller->SetActive(false);
}

void ExitPlayShooterControllerOn::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(particleHere);
    t.Copied(ShowGunHere);
}
