#pragma once
// The UI's part of the frame.
//
// While input is sampled (Input::afterSampling, inside the input system's BeginFrame):
// lay out every canvas and deliver the pointer events, so buttons and on-screen controls
// act before any Update of the same frame.
// In Render: lay out again (Updates may have changed things) and emit every visible
// graphic into the UI batch in drawing order. The renderer draws and clears that batch
// in its own Render, so add the UI system after the input system and before the render
// system.
#include "platform/core/Engine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/ui/UiMesh.h"

class Graphic;

class UiSystem final : public EngineSystem {
  public:
    const char* SystemName() const override { return "ui"; }
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void Render() override;
    void SceneLoaded() override;
    // Layout and pointer events (the input system calls this through afterSampling).
    void ProcessPointers();

  private:
    const Matrix4x4& Populate(Graphic* graphic);
    int listener_ = 0;
    UiMesh mesh_;
    std::vector<UiVertex> screen_;
};
