/*
 * Shared base for the UI tests, with helpers that build rectangles, click and compare results.
 * SetUp starts the base engine, fixes the screen, adds the input and UI systems and then makes the
 * canvas. Tests change widgets or input and call Step to run a frame. TearDown undoes this in an
 * order that keeps the systems alive for as long as the engine may use them.
 */
#pragma once
// A headless engine with input and UI, a 1920x1080 screen, and a canvas to build on.
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiScene.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

class UiFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1920, 1080);
        // Screen state is static, so a safe area set by an earlier test would otherwise carry
        // over.
        Screen::ClearSafeArea();
        input = std::make_unique<InputSystem>();
        ui = std::make_unique<UiSystem>();
        // The engine receives plain pointers; the fixture stays the owner.
        engine->AddSystem(input.get());
        engine->AddSystem(ui.get());
        canvas = UiFactory::CreateCanvas("Canvas");
    }
    void TearDown() override {
        // The base goes first, while both systems still exist, because the engine holds plain
        // pointers to them.
        EngineFixture::TearDown();
        ui.reset();
        input.reset();
        UiBatch::Clear();
    }

    Transform* root() { return canvas->transform(); }

    // A rectangle child of `parent` placed by anchors, pivot, position and size.
    RectTransform* Box(Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 position, Vector2 size) {
        RectTransform* rt = UiFactory::CreateObject("Box", parent, size);
        rt->SetAnchors(anchorMin, anchorMax);
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        return rt;
    }

    // Mouse press on one frame, release on the next.
    void ClickAt(Vector2 p) {
        Input::SetMousePosition(p);
        Input::SetMouseButton(0, true);
        Step();
        Input::SetMouseButton(0, false);
        Step();
    }

    std::unique_ptr<InputSystem> input;
    std::unique_ptr<UiSystem> ui;
    Canvas* canvas = nullptr;
};

// Compares edges, not position and size, so a wrong width shows up as a wrong right edge.
inline void ExpectRectNear(const Rect& a, const Rect& b, float tolerance = 0.01f) {
    EXPECT_NEAR(a.xMin(), b.xMin(), tolerance);
    EXPECT_NEAR(a.yMin(), b.yMin(), tolerance);
    EXPECT_NEAR(a.xMax(), b.xMax(), tolerance);
    EXPECT_NEAR(a.yMax(), b.yMax(), tolerance);
}
