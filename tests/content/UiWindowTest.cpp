// Needs a display (CI runs it under Xvfb); skipped without one. Draws a menu of the engine's
// widgets and the game's pictures through the real renderer, checks the picture and writes it as a PNG for people to look at
// ($TT_SCREENSHOT_DIR, else the temp folder).

#include "content/art/Avatars.h"
#include "content/art/Flags.h"
#include "content/art/Icons.h"
#include "platform/ui/UiFixture.h"  // tests/
#include "platform/render/WindowFixture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Viewport.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {
// Half of a 1920 by 1080 canvas in both directions. The red square at x -760 therefore has its
// centre 380 pixels left of the middle, at pixel 480 - 380 = 100.
constexpr int kWidth = 960, kHeight = 540;

// Adds a real window and renderer to the UI fixture. The renderer is created after the UI and
// destroyed before it, because it draws from what the UI has filled.
class UiWindowTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The skip returns from SetUp before a renderer exists. TearDown still runs then, and
        // resetting the empty pointer does nothing.
        if (!Window::DisplayAvailable())
            GTEST_SKIP() << "no display: set DISPLAY (e.g. Xvfb :99) to run the window checks";
        render = std::make_unique<RenderSystem>();  // after the UI: it draws the batch the UI fills
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.title = "Torque Town UI test";
        ASSERT_TRUE(render->StartWindowed(options));
        // The layout follows the size the viewport reports once the window is open, not the size
        // that was asked for.
        Screen::SetSize(Viewport::width(), Viewport::height());
    }
    void TearDown() override {
        render.reset();
        UiFixture::TearDown();
    }
    std::unique_ptr<RenderSystem> render;
};

// Sums the differences of red, green and blue, so the result runs from 0 to 3; alpha is ignored.
// Red against white gives 0 + 1 + 1 = 2, while a limit of 0.05 allows about 12 steps of 255 over
// the three channels together.
float Distance(Color32 a, Color b) {
    const Color c = a;
    return std::fabs(c.r - b.r) + std::fabs(c.g - b.g) + std::fabs(c.b - b.b);
}
}  // namespace

TEST_F(UiWindowTest, MenuDrawsOverTheScene) {
    UiFactory::CreatePanel(root(), "Backdrop", Color(0.1f, 0.12f, 0.2f));
    Text* title = UiFactory::CreateText(root(), "Title", "<b>Torque</b> <color=#FFC107>Town</color>", 96,
                                        TextAnchor::MiddleCenter, Color::white(), {1200, 160});
    title->GetComponent<RectTransform>()->anchoredPosition = {0, 380};
    Image* red = UiFactory::CreateImage(root(), "Red", nullptr, Color::red(), {200, 200});
    red->GetComponent<RectTransform>()->anchoredPosition = {-760, 340};
    Image* japan = UiFactory::CreateImage(root(), "Japan", Flags::Get("JP"), Color::white(), {240, 160});
    japan->GetComponent<RectTransform>()->anchoredPosition = {760, 340};
    UiFactory::CreateButton(root(), "Play", "PLAY")->GetComponent<RectTransform>()->anchoredPosition = {0,
                                                                                                        120};
    Slider* volume = UiFactory::CreateSlider(root(), "Volume");
    volume->GetComponent<RectTransform>()->anchoredPosition = {0, -20};
    volume->SetValue(0.6f);
    UiFactory::CreateToggle(root(), "Music", "Music")->GetComponent<RectTransform>()->anchoredPosition = {
        0, -110};
    InputField* name = UiFactory::CreateInputField(root(), "Name", "Your name");
    name->GetComponent<RectTransform>()->anchoredPosition = {0, -230};
    name->SetText("Ravi");
    const char* icons[] = {"coin",    "gem",      "lock", "play",  "pause", "home",
                           "restart", "settings", "star", "check", "close", "heart"};
    // The bound must match the length of the name list. The row is centred: x runs from -660 to
    // -660 + 11 * 120 = 660, and icons 96 wide leave gaps of 24.
    for (int i = 0; i < 12; ++i) {
        Image* icon =
            UiFactory::CreateImage(root(), icons[i], Icons::Get(icons[i]), Color::white(), {96, 96});
        icon->GetComponent<RectTransform>()->anchoredPosition = {-660.0f + i * 120.0f, -380};
    }
    // The remainder picks one of two columns and the quotient the row. Avatar 5 lands in column 1,
    // row 2, at x -710 and y 100 - 260 = -160.
    for (int i = 0; i < 8; ++i) {
        Image* face =
            UiFactory::CreateImage(root(), "Avatar", Avatars::Get(i), Color::white(), {110, 110});
        face->GetComponent<RectTransform>()->anchoredPosition = {-840.0f + (i % 2) * 130.0f,
                                                                 100.0f - (i / 2) * 130.0f};
    }
    // Same two-column scheme, now six rows deep, and it needs at least 12 entries in Codes(). Flag
    // 7 sits in column 1, row 3, at x 760 and y -160.
    for (size_t i = 0; i < 12; ++i) {
        Image* flag = UiFactory::CreateImage(root(), "Flag", Flags::Get(Flags::Codes()[i]),
                                             Color::white(), {120, 80});
        flag->GetComponent<RectTransform>()->anchoredPosition = {620.0f + (i % 2) * 140.0f,
                                                                 140.0f - (i / 2) * 100.0f};
    }

    Steps(2);
    Window::PollEvents({});
    std::vector<Color32> px;
    int w = 0, h = 0;
    // Both the capture and the saved picture are taken before Swap, while the frame just drawn is
    // still the one to read.
    ASSERT_TRUE(render->CaptureFrame(px, w, h));
    const auto path = (ScreenshotDir() / "ui-menu.png").string();
    EXPECT_TRUE(Screenshot::SaveScreenshot(path));
    Window::Swap();
    // The sample positions below come from a layout of this width, so a frame of another size
    // would make them point at the wrong pixels.
    ASSERT_EQ(w, kWidth);
    // Pixels lie row by row, and fractions are cut off: the point {10, 270} reads index 270 * 960
    // + 10 = 259210. The point has to lie inside the frame.
    auto at = [&](Vector2 p) {
        return px[static_cast<size_t>(p.y) * static_cast<size_t>(w) + static_cast<size_t>(p.x)];
    };

    // Half-size screen: canvas units map to half a pixel.
    EXPECT_LT(Distance(at(red->GetComponent<RectTransform>()->ScreenRect().center()), Color::red()), 0.05f);
    // On screen the flag is 120 by 80 pixels. Its centre falls in the red disc, and a point 4
    // pixels in from the corner falls on the white field.
    const Rect flag = japan->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_LT(Distance(at(flag.center()), Color(0.74f, 0, 0.18f)), 0.1f);
    EXPECT_LT(Distance(at({flag.xMin() + 4, flag.yMin() + 4}), Color::white()), 0.1f);
    EXPECT_LT(Distance(at({10, 270}), Color(0.1f, 0.12f, 0.2f)), 0.05f);  // the backdrop
    // Some of the title's pixels are the gold of the tagged word.
    const Rect t = title->GetComponent<RectTransform>()->ScreenRect();
    // FFC107 is 255, 193, 7, or about 1, 0.757, 0.027, which is well within the limit of the
    // colour compared here. White is about 1.2 away and the backdrop about 1.7, so neither is
    // counted. Blended edge pixels may miss the limit, hence a minimum count instead of an exact
    // one.
    int gold = 0;
    for (int y = static_cast<int>(t.yMin()); y < static_cast<int>(t.yMax()); ++y)
        for (int x = static_cast<int>(t.xMin()); x < static_cast<int>(t.xMax()); ++x)
            if (Distance(at({static_cast<float>(x), static_cast<float>(y)}), Color(1, 0.76f, 0.03f)) < 0.15f)
                ++gold;
    EXPECT_GT(gold, 100);
}
