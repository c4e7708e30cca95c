#include "world/MovePlayerByTarget.h"

#include "platform/character/CharacterAI.h"
#include "platform/core/Log.h"

void MovePlayerByTarget::Start() {
    Debug::Log("Call");
    if (!ai || !targetPoint) return;
    ai->run = false;
    ai->target = targetPoint;
    ai->SetDestination(targetPoint->position());
}
