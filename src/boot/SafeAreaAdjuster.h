#pragma once
// Fits its UI rectangle to the screen's safe area once, when it starts (screen cut-outs).
#include "platform/core/Component.h"

class SafeAreaAdjuster : public Behaviour {
    TT_COMPONENT(SafeAreaAdjuster)
    void Start() override { ApplySafeArea(); }
    void ApplySafeArea();
};
