#pragma once
// Keeps its object over the screen's safe area (away from notches and rounded corners):
// a full-screen child of a root canvas gets anchors that match Screen::safeArea.
#include "platform/core/Component.h"

class RectTransform;

class SafeAreaFitter final : public Behaviour {
    TT_COMPONENT(SafeAreaFitter)
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();

    // Anchors the rectangle to the safe area once.
    static void FitToSafeArea(RectTransform& rect);
};
