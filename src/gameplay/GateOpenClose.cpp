/*
 * Entering and staying in the trigger both lead to Open, leaving it closes the gate, and colliders
 * that are not the player's are ignored. Set writes both animator booleans as opposites; Start
 * puts them in the closed state.
 */
#include "gameplay/GateOpenClose.h"

#include "gameplay/PlayerTags.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void GateOpenClose::Start() { Set(false); }

void GateOpenClose::Set(bool open) {
    if (auto* animator = GetComponent<Animator>()) {
        animator->SetBool("GateOpen", open);
        animator->SetBool("GateClose", !open);
    }
}

void GateOpenClose::Open(Collider& other) {
    if (!IsPlayerCollider(other)) return;
    Debug::Log("On Trigger Enter Gate Open");
    Set(true);
}

void GateOpenClose::OnTriggerExit(Collider& other) {
    if (!IsPlayerCollider(other)) return;
    Debug::Log("On Trigger Exit Gate Close");
    Set(false);
}
