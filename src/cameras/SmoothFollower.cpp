/*
 * Looks up the current player in each LateUpdate, so a change of vehicle is followed without being
 * told, and eases position and rotation separately. With no player the camera stays where it is.
 */
#include "cameras/SmoothFollower.h"

#include "gameplay/GameManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"

void SmoothFollower::LateUpdate() {
    GameObject* player = GameManager::Instance ? GameManager::Instance->currentPlayer.Get() : nullptr;
    if (!player) return;
    target = player->transform();
    const float dt = Time::deltaTime;
    Transform* self = transform();
    // The offset is in world axes and does not turn with the player. Speed 5 at a 0.02 s frame
    // closes 10% of the gap.
    self->SetPosition(Vector3::Lerp(self->position(), target->position() + positionOffset,
                                    Mathf::Clamp01(positionSmoothSpeed * dt)));
    self->SetRotation(Quaternion::Slerp(self->rotation(), target->rotation(), rotationSmoothSpeed * dt));
}

void SmoothFollower::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(positionSmoothSpeed);
    t.Copied(rotationSmoothSpeed);
    t.Copied(positionOffset);
    t.Copied(target);
}
