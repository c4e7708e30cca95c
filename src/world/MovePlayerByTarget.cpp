/*
 * Sets a walking pace and a destination once, at start, and leaves the character alone if either
 * reference is unset.
 */
#include "world/MovePlayerByTarget.h"

#include "platform/character/CharacterAI.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"

void MovePlayerByTarget::Start() {
    Debug::Log("Call");
    if (!ai || !targetPoint) return;
    ai->run = false;
    ai->target = targetPoint;
    ai->SetDestination(targetPoint->position());
}

void MovePlayerByTarget::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(targetPoint);
    t.Copied(ai);
}
