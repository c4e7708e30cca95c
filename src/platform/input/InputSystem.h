#pragma once
// Samples input at the start of every frame (edges, touches, text, axis smoothing).
// Add it before the UI system: the UI delivers its pointer events from inside this
// sampling (Input::afterSampling), so on-screen controls count in the same frame.
#include "platform/core/Engine.h"

class InputSystem final : public EngineSystem {
  public:
    const char* SystemName() const override { return "input"; }
    // Starts from a clean slate: nothing held, no overrides, no bindings.
    InputSystem();
    void BeginFrame() override;
};
