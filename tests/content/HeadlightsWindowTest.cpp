// Needs a display (CI runs it under Xvfb); skipped without one. A drivable car parked on a dark
// road at night, drawn in the real window with its headlights off and on: the road ahead must
// light up while the sky stays as it was. The lit picture is written as a PNG for people to look
// at ($TT_SCREENSHOT_DIR, else the temp folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

#include "content/VehicleTemplates.h"
#include "control/VehicleComponents.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WindowFixture.h"
#include "platform/render/Screenshot.h"

namespace {

class HeadlightsWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Physics::ResetSettings();
        physics = std::make_unique<PhysicsSystem>();
    }
    void TearDown() override {
        physics.reset();
        WindowFixture::TearDown();
    }

    // Draws a couple of frames and reads the last one; `png` (if set) is written from it.
    Picture Frame(const std::string& png = {}) {
        Steps(2);
        Window::PollEvents({});
        Picture p = Capture();
        if (!png.empty()) {
            EXPECT_TRUE(Screenshot::SaveScreenshot(png)) << png;
        }
        Window::Swap();
        return p;
    }

    std::unique_ptr<PhysicsSystem> physics;
};

// Moonless night: the starry sky, a faint moon and little ambient light over a wide dark road.
void BuildNight() {
    RenderSettings::skybox = SkyMaterial::Night();
    RenderSettings::fog = false;
    RenderSettings::ambientLight = Color(0.06f, 0.06f, 0.09f);
    GameObject* moon = GameObject::Create("Moon");
    moon->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    auto* light = moon->AddComponent<Light>();
    light->color = Color(0.6f, 0.65f, 0.8f);
    light->intensity = 0.12f;
    RenderSettings::sun = Ref<Light>(light);

    GameObject* road = CreatePrimitive(PrimitiveType::Box, "Road", Material::Create(Color(0.12f, 0.12f, 0.13f)));
    road->transform()->SetPosition(Vector3(0, -0.5f, 20));
    road->transform()->SetLocalScale(Vector3(40, 1, 120));
}

// Lowest point of the car's tyres, so the car can be stood on the road.
float TyreBottom(GameObject* car) {
    std::vector<MeshRenderer*> renderers;
    car->GetComponentsInChildren<MeshRenderer>(renderers);
    float bottom = std::numeric_limits<float>::max();
    for (MeshRenderer* r : renderers)
        if (r->gameObject()->name == "Tyre") bottom = std::min(bottom, r->bounds().min().y);
    return bottom;
}

}  // namespace

TEST_F(HeadlightsWindowTest, HeadlightsLightTheRoadAheadAtNight) {
    BuildNight();
    GameObject* car = BuildDrivableCar(0);
    car->transform()->SetPosition(Vector3(0, -TyreBottom(car), 0));
    auto* parts = car->GetComponent<VehicleComponents>();
    ASSERT_TRUE(parts && parts->headLights);
    ASSERT_FALSE(parts->headLights->activeSelf()) << "cars are built with their lights off";

    // Chase view: behind and above the car, looking down the road ahead of it (+z).
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* camera = camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition(Vector3(0, 5.5f, -8));
    camGo->transform()->LookAt(Vector3(0, 0, 9));

    // Road a few metres past the front bumper, on the centre line and under each lamp.
    std::vector<MeshRenderer*> renderers;
    car->GetComponentsInChildren<MeshRenderer>(renderers);
    float bumper = 0;
    for (MeshRenderer* r : renderers)
        if (r->gameObject()->name == "Front Bumper") bumper = r->bounds().max().z;
    ASSERT_GT(bumper, 1.5f);
    const std::vector<Vector3> road = {{0, 0, bumper + 3}, {0, 0, bumper + 6}, {-0.6f, 0, bumper + 4},
                                       {0.6f, 0, bumper + 4}};
    // Sky well above the horizon, off to the side of the car.
    const Vector3 sky = camera->WorldToScreenPoint(camGo->transform()->position() + Vector3(-30, 25, 40));
    ASSERT_GT(sky.y, kHeight * 0.6f);

    const Picture off = Frame();
    parts->SetHeadLights(true);  // what the game's headlight button does to the player's car
    const auto path = (ScreenshotDir() / "car_headlights_night.png").string();
    const Picture on = Frame(path);
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;

    for (const Vector3& p : road) {
        const Vector3 screen = camera->WorldToScreenPoint(p);
        SCOPED_TRACE("road at x " + std::to_string(p.x) + " z " + std::to_string(p.z));
        ASSERT_GT(screen.z, 0);
        ASSERT_TRUE(screen.x > 0 && screen.x < kWidth && screen.y > 0 && screen.y < kHeight);
        const float dark = off.Luma(screen), lit = on.Luma(screen);
        std::cout << "[ road z " << p.z << " x " << p.x << " ] off " << dark << " on " << lit << "\n";
        EXPECT_LT(dark, 40) << "the road is dark at night without lights";
        EXPECT_TRUE(lit >= dark + 25 || lit >= dark * 1.5f) << "off " << dark << " on " << lit;
    }
    // The beams reach ahead, not to the roadside next to the car.
    const Vector3 side = camera->WorldToScreenPoint(Vector3(7, 0, bumper + 4));
    std::cout << "[ roadside ] off " << off.Luma(side) << " on " << on.Luma(side) << "\n";
    EXPECT_NEAR(on.Luma(side), off.Luma(side), 3);
    const float skyOff = off.Luma(sky), skyOn = on.Luma(sky);
    std::cout << "[ sky ] off " << skyOff << " on " << skyOn << "\n";
    EXPECT_NEAR(skyOn, skyOff, 3) << "the lights change the road, not the sky";
}
