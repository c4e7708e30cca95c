/*
 * Drives a separate chase camera object from the panel's enable and disable calls. Enabling
 * retargets it, poses it and then switches it on; with no view or current player, nothing is
 * touched.
 */
#include "cameras/LevelEndView.h"

#include "cameras/VehicleCameraFollow.h"
#include "gameplay/GameManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void LevelEndView::OnEnable() {
    GameObject* player = GameManager::Instance ? GameManager::Instance->currentPlayer.Get() : nullptr;
    if (!view || !player) return;
    Transform* target = player->transform();
    view->target = Ref<Transform>(target);
    // The chase damping keeps its speed here, and a leftover one would fling the view off its new
    // start.
    view->velocity = Vector3::zero();
    // Start where the chase settles, not wherever the view was left last time.
    const Vector3 at = target->position() + target->TransformDirection(view->followOffset);
    view->transform()->SetPositionAndRotation(
        at, Quaternion::LookRotation(target->position() + view->lookOffset - at));
    view->gameObject()->SetActive(true);
}

void LevelEndView::OnDisable() {
    if (view) view->gameObject()->SetActive(false);
}

void LevelEndView::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(view);
}
