#include "control/SwimmingArea.h"

#include "control/VehicleTriggerButtons.h"
#include "gameplay/GameManager.h"

// Each step, not just on entering: a wader starts swimming only once the water is deep enough.
void SwimmingArea::OnTriggerStay(Collider& other) {
    if (GameManager::Instance && VehicleTriggerButtons::IsWalkingPlayer(other))
        GameManager::Instance->ToggleSwimmingPoolBtn(true);
}

void SwimmingArea::OnTriggerExit(Collider& other) {
    if (GameManager::Instance && VehicleTriggerButtons::IsWalkingPlayer(other))
        GameManager::Instance->ToggleSwimmingPoolBtn(false);
}
