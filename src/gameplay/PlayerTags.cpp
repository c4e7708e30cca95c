/*
 * Decides by tag whether a collider belongs to the player, trying the touched object first and
 * then the rigidbody it is attached to.
 */
#include "gameplay/PlayerTags.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
bool Tagged(const GameObject* go) {
    return go && (go->CompareTag("HumanPlayer") || go->CompareTag("CarPlayer") || go->CompareTag("Player"));
}
}  // namespace

bool IsPlayerCollider(Collider& collider) {
    Rigidbody* body = collider.attachedRigidbody();
    return Tagged(collider.gameObject()) || (body && Tagged(body->gameObject()));
}
