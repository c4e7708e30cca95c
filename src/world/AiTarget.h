#pragma once
// Marks an object that armed people may pick as a target.
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"

class AiTarget : public Component {
    TT_COMPONENT(AiTarget)
    void ListFields(FieldTable& t) override {
        Component::ListFields(t);
        t.Copied(isDetectableForAi);
    }
    bool isDetectableForAi = true;
};
