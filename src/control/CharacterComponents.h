#pragma once
// Per-character extras: the sprint dust and the swimming add-on's state.
#include "platform/core/Component.h"

class CharacterComponents : public Behaviour {
    TT_COMPONENT(CharacterComponents)
    void ListFields(FieldTable& t) override;
    Ref<Behaviour> swimmingController;  // an ISwimmingState
    Ref<GameObject> sprintParticle;

    void Sprinitng(bool on);
    bool IsSwimming() const;
};
