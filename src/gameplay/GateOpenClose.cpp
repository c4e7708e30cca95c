#include "gameplay/GateOpenClose.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// The player is its walking character or its vehicle; a vehicle's tag sits on its body.
bool IsPlayer(Collider& c) {
    auto tagged = [](const GameObject* go) {
        return go && (go->CompareTag("HumanPlayer") || go->CompareTag("CarPlayer") || go->CompareTag("Player"));
    };
    return tagged(c.gameObject()) || (c.attachedRigidbody() && tagged(c.attachedRigidbody()->gameObject()));
}
}  // namespace

void GateOpenClose::Start() { Set(false); }

void GateOpenClose::Set(bool open) {
    if (auto* animator = GetComponent<Animator>()) {
        animator->SetBool("GateOpen", open);
        animator->SetBool("GateClose", !open);
    }
}

void GateOpenClose::Open(Collider& other) {
    if (!IsPlayer(other)) return;
    Debug::Log("On Trigger Enter Gate Open");
    Set(true);
}

void GateOpenClose::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    Debug::Log("On Trigger Exit Gate Close");
    Set(false);
}
