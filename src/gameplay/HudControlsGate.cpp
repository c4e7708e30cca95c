/*
 * Each LateUpdate asks whether play is paused; while it is, active controls are switched off and
 * remembered in hidden_, and on the first unpaused frame exactly those are switched back on. The
 * control list is built afresh from alsoHide and the gameplay manager on each paused frame.
 */
#include "gameplay/HudControlsGate.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/LevelsObjectsManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

// A missing registry, level manager or gameplay manager counts as not paused.
bool HudControlsGate::PlayPaused() {
    const LevelsObjectsManager* registry = LevelsObjectsManager::Instance.Get();
    if (registry && registry->currentLevelManager && registry->currentLevelManager->isCutscenePlaying) return true;
    const GameManager* gm = GameManager::Instance.Get();
    return gm && gm->levelOver();
}

std::vector<Ref<GameObject>> HudControlsGate::Controls() const {
    std::vector<Ref<GameObject>> all = alsoHide;
    if (const GameManager* gm = GameManager::Instance.Get())
        for (const Ref<GameObject>* r :
             {&gm->carEnterBtn, &gm->bikeEnterBtn, &gm->tankEnterBtn, &gm->carExitBtn, &gm->bikeExitBtn,
              &gm->tankExitBtn, &gm->changeHumanBtn, &gm->swimmingBtn, &gm->weaponWheelPanel, &gm->invUICanvas,
              &gm->carUICanvas, &gm->bikeUICanvas, &gm->tankUICanvas})
            all.push_back(*r);
    return all;
}

void HudControlsGate::LateUpdate() {
    if (PlayPaused()) {
        holding_ = true;
        // Triggers and the manager may switch a control on mid-cutscene: off again, and remembered.
        for (const Ref<GameObject>& control : Controls()) {
            // Controls that are already off are not recorded, so resuming does not show a button
            // the game itself had hidden.
            if (!control || !control->activeSelf()) continue;
            control->SetActive(false);
            // A control switched on repeatedly during one pause is hidden each time but listed
            // once.
            if (std::find(hidden_.begin(), hidden_.end(), control) == hidden_.end()) hidden_.push_back(control);
        }
        return;
    }
    // Ordinary play ends here, so controls are restored once per pause and left to the game
    // afterwards.
    if (!holding_) return;
    holding_ = false;
    for (const Ref<GameObject>& control : hidden_)
        if (control) control->SetActive(true);
    hidden_.clear();
}

void HudControlsGate::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("holding", holding_);
    t.Copied(alsoHide);
}
