// Needs a display (CI runs it under Xvfb); skipped without one. Opens the real window, draws the
// demo scene and checks the picture, and writes it as a PNG for people to look at
// ($TT_SCREENSHOT_DIR, else the temp folder).
#include <gtest/gtest.h>

#include <set>

#include "DemoScene.h"
#include "WindowFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

#include <SDL.h>

namespace {

float Distance(Color32 a, Color a2) {
    const Color b = a;
    return std::fabs(b.r - a2.r) + std::fabs(b.g - a2.g) + std::fabs(b.b - a2.b);
}

class WindowTest : public WindowFixture {};

TEST_F(WindowTest, DemoSceneShowsLitShadowedBoxSkyFogAndHud) {
    ASSERT_EQ(Viewport::width(), kWidth);
    const DemoScene demo = DemoScene::Build(Viewport::width(), Viewport::height());
    Steps(3);
    Window::PollEvents({});
    const Picture pic = Capture();
    const auto path = (ScreenshotDir() / "render-demo.png").string();
    ASSERT_TRUE(Screenshot::SaveScreenshot(path));
    Window::Swap();
    EXPECT_TRUE(std::filesystem::file_size(path) > 10000) << path;

    // Not one flat colour.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < pic.pixels.size(); i += 7) {
        const Color32 c = pic.pixels[i];
        colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
    }
    EXPECT_GT(colours.size(), 200u);

    // The button's colour inside its rectangle (clear of the label).
    const Color32 button = pic.At(demo.buttonRect.x + 8, demo.buttonRect.y + 6);
    EXPECT_NEAR(button.r, demo.buttonColor.r, 3);
    EXPECT_NEAR(button.g, demo.buttonColor.g, 3);
    EXPECT_NEAR(button.b, demo.buttonColor.b, 3);

    // Sky above the scene: bluer than it is red.
    const Color32 sky = pic.At(40, kHeight - 20);
    EXPECT_GT(sky.b, sky.r + 20);

    // The box's shadow: ground just behind the box (away from the sun) is darker than ground
    // the same distance on the sunny side.
    const Vector3 toSun = -demo.sun->direction();
    const Vector3 away = Vector3(-toSun.x, 0, -toSun.z).normalized();
    const Vector3 shadowed = demo.boxCenter + away * (demo.boxSize * 0.5f + 0.6f) - Vector3(0, demo.boxCenter.y, 0);
    const Vector3 sunny = demo.boxCenter - away * (demo.boxSize * 0.5f + 0.6f) - Vector3(0, demo.boxCenter.y, 0);
    const float shade = Luma(pic.At(demo.camera->WorldToScreenPoint(shadowed)));
    const float lit = Luma(pic.At(demo.camera->WorldToScreenPoint(sunny)));
    EXPECT_LT(shade, lit * 0.8f) << "shadowed " << shade << " lit " << lit;

    // Fog: far ground is closer to the fog colour than near ground.
    const Color32 nearGround = pic.At(demo.camera->WorldToScreenPoint({6, 0, -5}));
    const Color32 farGround = pic.At(demo.camera->WorldToScreenPoint({-12, 0, 14}));
    EXPECT_LT(Distance(farGround, RenderSettings::fogColor), Distance(nearGround, RenderSettings::fogColor));
}

TEST_F(WindowTest, ResizeReachesTheViewportAndItsListeners) {
    int heardWidth = 0, heardHeight = 0;
    const int id = Viewport::onSizeChanged().AddListener([&](int w, int h) {
        heardWidth = w;
        heardHeight = h;
    });
    SDL_SetWindowSize(Window::handle(), 800, 400);
    for (int i = 0; i < 100 && Viewport::width() != 800; ++i) {
        Window::PollEvents({});
        SDL_Delay(10);
    }
    Viewport::onSizeChanged().RemoveListener(id);
    EXPECT_EQ(Viewport::width(), 800);
    EXPECT_EQ(Viewport::height(), 400);
    EXPECT_EQ(heardWidth, 800);
    EXPECT_EQ(heardHeight, 400);
    // The next frame draws at the new size.
    Step();
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(render->CaptureFrame(pixels, w, h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 400);
}

TEST_F(WindowTest, BrokenMeshIsSkippedWithAWarning) {
    auto broken = std::make_shared<Mesh>();
    broken->name = "Broken";
    broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    broken->triangles = {0, 1, 7};
    broken->RecalculateBounds();
    GameObject* camGo = GameObject::Create("Cam");
    camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition({0, 0, -5});
    GameObject::Create("Bad")->AddComponent<MeshRenderer>()->mesh = broken;
    Steps(2);
    EXPECT_EQ(log.Count("mesh 'Broken' is not drawn"), 1);
}

}  // namespace
