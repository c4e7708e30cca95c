/*
 * On being enabled, points the flight at the current player's transform; with no flight, game
 * manager or player, the flight's target stays as it was.
 */
#include "gameplay/WatchThePlayer.h"

#include "cameras/FlyOverCamera.h"
#include "gameplay/GameManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void WatchThePlayer::OnEnable() {
    const GameManager* gm = GameManager::Instance.Get();
    if (!flight || !gm || !gm->currentPlayer) return;
    flight->watch = Ref<Transform>(gm->currentPlayer->transform());
}

void WatchThePlayer::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(flight);
}
