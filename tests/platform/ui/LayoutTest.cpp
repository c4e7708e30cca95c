/*
 * Places rectangles by anchors, pivot and offsets on the fixture's 1920x1080 canvas and compares
 * the screen pixels that come out with hand-worked numbers. Sizes are given in canvas units; the
 * canvas scale turns them into pixels, so a 960x540 screen halves them while local rects stay the
 * same. Later tests edit offsets, the transform and the safe area, running a frame where the
 * change is picked up by a step.
 */
#include <cmath>

#include "UiFixture.h"
#include "platform/ui/SafeAreaFitter.h"

namespace {
using LayoutTest = UiFixture;

struct ScreenCase {
    int width, height;
};
}  // namespace

// The expected scale is the geometric mean of the two ratios to 1920x1080. At 2560x1080 that is
// sqrt(1.333 * 1) = 1.155; at 1080x1920 the ratios 0.5625 and 1.778 cancel to 1.
TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeight) {
    const struct {
        int w, h;
        float scale;
    } cases[] = {
        {1920, 1080, 1.0f},
        {960, 540, 0.5f},
        {3840, 2160, 2.0f},
        {2560, 1080, std::sqrt(2560.0f / 1920.0f)},  // ultrawide: half way between width and height fit
        {1080, 1920, std::sqrt(1080.0f / 1920.0f * 1920.0f / 1080.0f)},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        const Rect r = canvas->GetComponent<RectTransform>()->ScreenRect();
        ExpectRectNear(r, Rect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h)), 0.05f);
    }
}

// The same layout on two screens: pixel positions follow the canvas scale.
TEST_F(LayoutTest, AnchorsAndPivotPlaceRectsAtTwoScreenSizes) {
    RectTransform* topRight = Box(root(), {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    RectTransform* stretched = Box(root(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // With anchors on opposite corners the offsets are insets: 10 and 20 from the lower left, 30
    // and 40 from the upper right.
    stretched->SetOffsetMin({10, 20});
    stretched->SetOffsetMax({-30, -40});
    RectTransform* bottomCentre = Box(root(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {300, 80});
    RectTransform* parent = Box(root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {400, 300});
    // The parent's pivot is its lower left corner, so that corner sits at mid-screen. A centred
    // 100x50 child then starts at (200 - 50, 150 - 25) = (150, 125) from it.
    RectTransform* child = Box(parent->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
    RectTransform* rightHalf = Box(parent->transform(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});

    for (const ScreenCase sc : {ScreenCase{1920, 1080}, ScreenCase{960, 540}}) {
        Screen::SetSize(sc.width, sc.height);
        Step();
        const float s = sc.width / 1920.0f, w = static_cast<float>(sc.width),
                    h = static_cast<float>(sc.height);
        SCOPED_TRACE(sc.width);
        ExpectRectNear(topRight->ScreenRect(),
                       Rect::MinMaxRect(w - 220 * s, h - 130 * s, w - 20 * s, h - 30 * s));
        ExpectRectNear(stretched->ScreenRect(), Rect::MinMaxRect(10 * s, 20 * s, w - 30 * s, h - 40 * s));
        ExpectRectNear(bottomCentre->ScreenRect(),
                       Rect::MinMaxRect(w / 2 - 150 * s, 50 * s, w / 2 + 150 * s, 130 * s));
        ExpectRectNear(parent->ScreenRect(), Rect(w / 2, h / 2, 400 * s, 300 * s));
        ExpectRectNear(child->ScreenRect(), Rect(w / 2 + 150 * s, h / 2 + 125 * s, 100 * s, 50 * s));
        ExpectRectNear(rightHalf->ScreenRect(), Rect(w / 2 + 200 * s, h / 2, 200 * s, 300 * s));
    }
    // Local rects are in canvas units, whatever the screen.
    ExpectRectNear(child->rect(), Rect(-50, -25, 100, 50));
    // The loop ended on the half-size screen, yet the width is still 1920 - 10 - 30 = 1880. The
    // middle pivot puts the corner at minus half the size.
    ExpectRectNear(stretched->rect(), Rect(-940, -510, 1880, 1020));
}

TEST_F(LayoutTest, OffsetsKeepTheOppositeCorner) {
    RectTransform* rt = Box(root(), {0, 0}, {0, 0}, {0.25f, 0.75f}, {100, 100}, {200, 80});
    const Rect before = rt->ScreenRect();
    // The box starts as x 50 to 250, y 40 to 120. Lowering the minimum must grow it to x 0 to 250,
    // y 30 to 120, so the uneven pivot forces the anchored position to change as well.
    rt->SetOffsetMin(rt->offsetMin() - Vector2(50, 10));
    const Rect after = rt->ScreenRect();
    EXPECT_NEAR(after.xMax(), before.xMax(), 1e-3f);
    EXPECT_NEAR(after.yMax(), before.yMax(), 1e-3f);
    EXPECT_NEAR(after.xMin(), before.xMin() - 50, 1e-3f);
    EXPECT_NEAR(after.yMin(), before.yMin() - 10, 1e-3f);
    rt->SetOffsetMax(rt->offsetMax() + Vector2(5, 5));
    EXPECT_NEAR(rt->ScreenRect().xMin(), after.xMin(), 1e-3f);
    EXPECT_NEAR(rt->ScreenRect().width, after.width + 5, 1e-3f);
}

TEST_F(LayoutTest, TransformScaleAndMovesFollowTheWidget) {
    RectTransform* rt = Box(root(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 40});
    rt->transform()->SetLocalScale({2, 2, 1});
    ExpectRectNear(rt->ScreenRect(), Rect(100, 100, 100, 80));  // grows from its pivot
    // Moving the transform directly moves the anchored position with it.
    Vector3 p = rt->transform()->localPosition();
    // A relative move keeps the test independent of the origin local positions are measured from.
    rt->transform()->SetLocalPosition(p + Vector3(30, -10, 0));
    Step();
    EXPECT_NEAR(rt->anchoredPosition.x, 130, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 90, 1e-3f);
    ExpectRectNear(rt->ScreenRect(), Rect(130, 90, 100, 80));
}

TEST_F(LayoutTest, SafeAreaFitterMatchesTheSafeArea) {
    RectTransform* safe = UiFactory::CreateObject("Safe", root());
    safe->gameObject()->AddComponent<SafeAreaFitter>();
    Screen::SetSafeArea(Rect(100, 0, 1720, 1000));
    Step();
    ExpectRectNear(safe->ScreenRect(), Rect(100, 0, 1720, 1000));
    Screen::SetSafeArea(Rect(-50, -50, 5000, 5000));  // kept on the screen
    Step();
    ExpectRectNear(safe->ScreenRect(), Rect(0, 0, 1920, 1080));
}
