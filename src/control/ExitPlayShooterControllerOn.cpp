#include "control/ExitPlayShooterControllerOn.h"

#include "gameplay/GameManager.h"
#include "gameplay/LevelsObjectsManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
bool IsPlayerOrPlayerVehicle(GameObject* go) {
    return go && (go->CompareTag("HumanPlayer") || go->CompareTag("CarPlayer") || go->CompareTag("Player"));
}
}  // namespace

void ExitPlayShooterControllerOn::OnTriggerEnter(Collider& other) {
    Rigidbody* rb = other.attachedRigidbody();
    if (!IsPlayerOrPlayerVehicle(other.gameObject()) && !(rb && IsPlayerOrPlayerVehicle(rb->gameObject()))) return;
    Debug::Log("");
    if (GameManager::Instance) GameManager::Instance->CarExitFuncCall();
    if (ShowGunHere) ShowGunHere->SetActive(true);
    Invoke("AfterExit", 0.1f, [this] { AfterExit(); });
}

void ExitPlayShooterControllerOn::AfterExit() {
    if (particleHere) particleHere->SetActive(false);
    if (LevelsObjectsManager::Instance && LevelsObjectsManager::Instance->currentLevelManager)
        if (auto& arrows = LevelsObjectsManager::Instance->currentLevelManager->helperArrows) arrows->SetActive(false);
    if (GameManager::Instance && GameManager::Instance->carPlayerContorller)
        GameManager::Instance->carPlayerContorller->SetActive(false);
}
