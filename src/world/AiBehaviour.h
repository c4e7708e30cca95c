#pragma once
// How a pedestrian carries on: walking (Normal), running away (Run), or gone hostile (Insane),
// in which case an armed attacker takes its place.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shared/GameTypes.h"

class Animator;

class AiBehaviour : public Behaviour {
    TT_COMPONENT(AiBehaviour)
    void ListFields(FieldTable& t) override;

    AiMode aiMode = AiMode::Normal;
    AiState aiState = AiState::None;
    Ref<Animator> animator;
    Ref<GameObject> myAttackerObject;  // the armed template that replaces this pedestrian

    void OnDisable() override;
    void SetAiMode(AiMode mode);
};
