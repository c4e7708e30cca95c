// Needs a display (CI runs it under Xvfb); skipped without one. Opens the real window, draws the
// demo scene and checks the picture, and writes it as a PNG for people to look at
// ($TT_SCREENSHOT_DIR, else the temp folder).
#include <gtest/gtest.h>

#include <set>

#include "DemoScene.h"
#include "WindowFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugFont.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UiBatch.h"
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

// Lamp heads glow from inside the city's merged meshes; plain UI quads batched with a texture keep
// their own colour.
TEST_F(WindowTest, MergedGlowShinesAndPlainUiIgnoresTheBoundTexture) {
    RenderSettings::ambientLight = Color(0.1f, 0.1f, 0.1f);
    auto* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition({0, 0, -6});
    auto* cam = eye->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    const auto box = MeshFactory::Box();
    const Color32 lampColour(200, 160, 60, 255);
    auto* lamps = GameObject::Create("Lamps")->AddComponent<MeshRenderer>();
    lamps->mesh = MeshFactory::Merge({{box.get(), Matrix4x4::Translate({-1.5f, 0, 0}), lampColour, 1.0f},
                                      {box.get(), Matrix4x4::Translate({1.5f, 0, 0}), lampColour, 0.0f}});
    lamps->material = Material::Create(Color::white());

    Texture2D black(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) black.SetPixel(x, y, Color::black());
    black.Apply();
    std::vector<UiVertex> quads;
    DebugFont::AppendRect(quads, Rect(10, 10, 40, 40), Color32(255, 255, 255, 255));
    DebugFont::AppendRect(quads, Rect(60, 10, 40, 40), Color32(255, 0, 0, 255));
    UiBatch::AddTriangles(quads.data(), 6, &black);
    UiBatch::AddTriangles(quads.data() + 6, 6, nullptr);
    ASSERT_EQ(UiBatch::Commands().size(), 1u);
    Step();
    const Picture pic = Capture();
    Window::Swap();

    const Color32 glowing = pic.At(cam->WorldToScreenPoint({-1.5f, 0, -0.5f}));
    const Color32 plain = pic.At(cam->WorldToScreenPoint({1.5f, 0, -0.5f}));
    EXPECT_NEAR(glowing.r, 220, 12) << "its own colour as emission, plus the ambient";
    EXPECT_NEAR(glowing.g, 176, 12);
    EXPECT_LT(Luma(plain), 40.0f) << "lit by the ambient only";
    const Color32 textured = pic.At(30, 30), red = pic.At(80, 30);
    EXPECT_LT(Luma(textured), 10.0f);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 10);
}

// A map drawn every third frame shows its last picture over the view drawn under it in between,
// at full and at reduced resolution, and its next drawing shows what changed.
TEST_F(WindowTest, KeptPictureShowsBetweenRedraws) {
    auto* eye = GameObject::Create("Eye")->AddComponent<Camera>();
    eye->clearFlags = CameraClearFlags::SolidColor;
    eye->backgroundColor = Color::black();
    auto* top = GameObject::Create("Map");
    top->transform()->SetPosition({0, 20, 0});
    top->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto* map = top->AddComponent<Camera>();
    map->orthographic = true;
    map->clearFlags = CameraClearFlags::SolidColor;
    map->backgroundColor = Color(0, 0, 1);
    map->rect = Rect(0, 0, 0.25f, 0.25f);
    map->depth = 1;
    map->redrawEvery = 3;
    GameObject* box = CreatePrimitive(PrimitiveType::Box, "Box");
    box->transform()->SetLocalScale({20, 1, 20});
    box->GetComponent<MeshRenderer>()->material = Material::Create(Color(1, 0, 0));
    box->GetComponent<MeshRenderer>()->material->unlit = true;
    const Vector3 mapCentre(kWidth * 0.125f, kHeight * 0.125f, 0);

    for (QualityLevel level : {QualityLevel::High, QualityLevel::Low}) {
        QualitySettings::SetLevel(level);
        const char* name = QualitySettings::Name(level);
        box->SetActive(true);
        map->SetEnabled(false);
        map->SetEnabled(true);  // draws afresh next frame
        std::vector<Color32> seen;
        for (int frame = 0; frame < 4; ++frame) {
            Step();
            seen.push_back(Capture().At(mapCentre));
            Window::Swap();
            box->SetActive(false);  // gone after the first frame: only the kept picture has it
        }
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_GT(seen[static_cast<size_t>(frame)].r, 200) << name << " frame " << frame;
        EXPECT_LT(seen[3].r, 20) << name;
        EXPECT_GT(seen[3].b, 200) << name << ": the fourth frame draws the map again, without the box";
    }
    QualitySettings::SetLevel(QualityLevel::High);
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
