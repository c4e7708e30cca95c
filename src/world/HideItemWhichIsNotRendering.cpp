/*
 * Polls from a coroutine until the object is both far from the player and out of view, then
 * switches it off; routine_ lets OnDisable stop a waiting Watch.
 */
#include "world/HideItemWhichIsNotRendering.h"

#include "gameplay/GameManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

void HideItemWhichIsNotRendering::OnDisable() {
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
}

Routine HideItemWhichIsNotRendering::Watch() {
    for (;;) {
        co_await WaitForSeconds{2};
        const GameManager* gm = GameManager::Instance.Get();
        const GameObject* player = gm ? gm->currentPlayer.Get() : nullptr;
        if (player && myMesh &&
            Vector3::Distance(player->transform()->position(), transform()->position()) >= kFarEnough &&
            !myMesh->isVisible()) {
            // Cleared before SetActive, whose OnDisable would otherwise stop the very coroutine
            // that is running.
            routine_ = {};
            gameObject()->SetActive(false);  // stops this routine; a later enable starts a new one
            co_return;
        }
        co_await NextFrame{};
    }
}

void HideItemWhichIsNotRendering::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(myMesh);
}
