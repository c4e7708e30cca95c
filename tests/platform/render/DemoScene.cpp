/*
 * Sets up a fixed outdoor scene and a HUD, and hands back the values it was built from. Build
 * creates the camera, sun, sky, fog and shapes, then lays out the HUD from the screen size, and
 * returns the pointers, colours and rectangles so that a caller can tell what should appear where.
 * After that DemoHud works by itself: its LateUpdate turns the stored layout into triangles and
 * submits them to the UiBatch.
 */
#include "DemoScene.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugFont.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiBatch.h"

DemoScene DemoScene::Build(int screenWidth, int screenHeight) {
    DemoScene d;
    d.groundColor = Color(0.55f, 0.6f, 0.5f);
    d.boxCenter = Vector3(0, 1, 0);
    d.boxSize = 2;
    d.buttonColor = Color32(220, 60, 40, 255);

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    d.camera = camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition({7, 5.5f, -9});
    // The aim depends on where the camera stands, so this must follow SetPosition.
    camGo->transform()->LookAt({0, 0.8f, 0});

    GameObject* sunGo = GameObject::Create("Sun");
    sunGo->transform()->SetEulerAngles({50, 40, 0});
    d.sun = sunGo->AddComponent<Light>();
    RenderSettings::sun = d.sun;
    RenderSettings::skybox = SkyMaterial::Day();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = 0.012f;
    // Read from the skybox, so the skybox has to be set first. Sharing the horizon colour lets
    // distant ground fade into the sky without a visible edge.
    RenderSettings::fogColor = RenderSettings::skybox.horizonColor;

    CreatePrimitive(PrimitiveType::Plane, "Ground", Material::Create(d.groundColor))->transform()->SetLocalScale({30, 1, 30});
    GameObject* box = CreatePrimitive(PrimitiveType::Box, "Box", Material::Create(Color::white(), ProceduralTexture::Brick));
    box->transform()->SetPosition(d.boxCenter);
    box->transform()->SetLocalScale(Vector3::one() * d.boxSize);
    GameObject* ball = CreatePrimitive(PrimitiveType::Sphere, "Ball", Material::Create(Color(0.2f, 0.45f, 0.9f)));
    ball->transform()->SetPosition({-3, 0.75f, 1});
    ball->transform()->SetLocalScale(Vector3::one() * 1.5f);
    GameObject* post = CreatePrimitive(PrimitiveType::Cylinder, "Post", Material::Create(Color(0.9f, 0.8f, 0.2f)));
    post->transform()->SetPosition({3, 1, 3});
    post->transform()->SetLocalScale({0.6f, 1, 0.6f});
    GameObject* road = CreatePrimitive(PrimitiveType::Box, "Road", Material::Create(Color::white(), ProceduralTexture::Asphalt));
    // A height of 0.02 centred at 0.01 lifts the road's top just above the ground, so the two
    // surfaces do not fight over the same depth.
    road->transform()->SetPosition({0, 0.01f, -6});
    road->transform()->SetLocalScale({30, 0.02f, 3});

    auto* hud = GameObject::Create("Hud")->AddComponent<DemoHud>();
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // Leaves 20 px to the right edge and to y = h. At 1280 x 720 the panel starts at (980, 490)
    // and ends at (1260, 700), and the button starts at (1000, 510).
    hud->panel = Rect(w - 300, h - 230, 280, 210);
    hud->button = Rect(hud->panel.x + 20, hud->panel.y + 20, 120, 44);
    hud->buttonColor = d.buttonColor;
    d.buttonRect = hud->button;
    return d;
}

void DemoHud::LateUpdate() {
    std::vector<UiVertex> v;
    // Shapes are appended from back to front: the panel comes first, and fills, handle and labels
    // come after what they lie on.
    DebugFont::AppendRect(v, panel, Color32(20, 24, 32, 200));
    DebugFont::Append(v, "TORQUE TOWN", {panel.x + 20, panel.yMax() - 16}, 3, Color32(255, 255, 255, 255));
    // Slider: track, filled part, handle.
    const Rect track(panel.x + 20, panel.y + 130, 240, 8);
    DebugFont::AppendRect(v, track, Color32(90, 90, 100, 255));
    DebugFont::AppendRect(v, Rect(track.x, track.y, track.width * sliderValue, track.height), Color32(80, 170, 255, 255));
    // The handle is centred on the end of the filled part: at 0.65 that is 156 px along the track,
    // so it spans 148 to 164. The value is expected to lie between 0 and 1, as it scales the width
    // directly.
    DebugFont::AppendRect(v, Rect(track.x + track.width * sliderValue - 8, track.y - 8, 16, 24), Color32(240, 240, 240, 255));
    // A horizontally filled image (a fuel gauge).
    const Rect gauge(panel.x + 20, panel.y + 88, 240, 20);
    DebugFont::AppendRect(v, gauge, Color32(50, 50, 50, 255));
    DebugFont::AppendRect(v, Rect(gauge.x, gauge.y, gauge.width * fillAmount, gauge.height), Color32(90, 220, 90, 255));
    // Button with its label.
    DebugFont::AppendRect(v, button, buttonColor);
    DebugFont::Append(v, "PLAY", {button.x + 36, button.yMax() - 14}, 2, Color32(255, 255, 255, 255));
    UiBatch::AddTriangles(v.data(), static_cast<int>(v.size()), nullptr);
}
