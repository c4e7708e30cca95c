#pragma once
// A fresh engine with a (headless unless a test opens the window) renderer, default lighting,
// a 1280x720 viewport and an empty UiBatch.
#include <memory>

#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiBatch.h"
#include "platform/render/Viewport.h"
#include "support/EngineFixture.h"

class RenderFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderSettings::Reset();
        Viewport::SetSize(1280, 720);
        UiBatch::Clear();
        render = std::make_unique<RenderSystem>();
    }
    void TearDown() override {
        render.reset();
        EngineFixture::TearDown();
        RenderSettings::Reset();
        UiBatch::Clear();
    }

    std::unique_ptr<RenderSystem> render;
};
