#pragma once
// Marks an object that armed people may pick as a target.
#include "platform/core/Component.h"

class AiTarget : public Component {
    TT_COMPONENT(AiTarget)
    bool isDetectableForAi = true;
};
