/*
 * Switches a character's sprint dust on and off and reports whether its swimming controller says
 * it is swimming.
 */
#include "control/CharacterComponents.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "shared/Interfaces.h"

void CharacterComponents::Sprinitng(bool on) {
    if (sprintParticle) sprintParticle->SetActive(on);
}

bool CharacterComponents::IsSwimming() const {
    // An empty field or a behaviour without ISwimmingState counts as not swimming.
    auto* state = dynamic_cast<ISwimmingState*>(swimmingController.Get());
    return state && state->IsSwimming();
}

void CharacterComponents::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(swimmingController);
    t.Copied(sprintParticle);
}
