#pragma once
// A scripted walker: on start its character walks to a designer's point.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CharacterAI;
class Transform;

class MovePlayerByTarget : public Behaviour {
    TT_COMPONENT(MovePlayerByTarget)
    void ListFields(FieldTable& t) override;
    Ref<Transform> targetPoint;
    Ref<CharacterAI> ai;

    void Start() override;
};
