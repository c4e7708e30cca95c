#pragma once
// Moves scene objects to one of three designer spots by the device's memory tier (a lighter
// layout on weaker phones).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shared/GameTypes.h"

class Transform;

struct Reposter {
    Ref<Transform> obj;
    Ref<Transform> lowPosRef, medPosRef, highPosRef;
};

class ObjectReposition : public Behaviour {
    TT_COMPONENT(ObjectReposition)
    void ListFields(FieldTable& t) override;

    std::vector<Reposter> reposters;
    RamTier currentTier = RamTier::High;

    void Start() override;
};
