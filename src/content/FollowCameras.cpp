#include "content/FollowCameras.h"

#include <string>

#include "cameras/BCC_Camera.h"
#include "cameras/BikeViewSwitch.h"
#include "bike/TorvaneBikeController.h"
#include "cameras/CMTouchInputProvider.h"
#include "cameras/CameraController.h"
#include "cameras/CameraOrbitInput.h"
#include "cameras/FollowCameraKick.h"
#include "cameras/RTC_Camera.h"
#include "content/UiKit.h"
#include "control/TouchRegionInput.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/vehicles/CameraMounts.h"

namespace {
// rig → Pivot → Camera (and the aim), off until its vehicle is driven.
void Assemble(VehicleFollowCamera* rig) {
    GameObject* root = rig->gameObject();
    auto* pivot = GameObject::Create("Pivot", root->transform());
    auto* lens = GameObject::Create("Camera", pivot->transform());
    lens->AddComponent<Camera>()->farClipPlane = 600;
    // Made here, not when the rig first wakes, so aim code handed the rig early finds it.
    GameObject::Create("Camera Direction", root->transform());
    rig->pivot = Ref<Transform>(pivot->transform());
    rig->thisCam = Ref<Camera>(lens->GetComponent<Camera>());
}

GameObject* InactiveRoot(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    return root;
}

// The right half of a controls canvas, under its buttons.
TouchRegionInput* AddLookRegion(GameObject* canvas) {
    auto* box = ui::Box(canvas->transform(), "LookRegion", {{1, 0.5f}, {-480, 0}, {960, 1080}}, Color(1, 1, 1, 0.01f));
    box->transform()->SetAsFirstSibling();
    auto* region = box->gameObject()->AddComponent<TouchRegionInput>();
    region->sensitivityX = region->sensitivityY = 20;
    return region;
}

}  // namespace

GameObject* BuildTankFollowCamera(GameObject* tank, GameObject* tankCanvas) {
    auto* rig = InactiveRoot("TankCamera")->AddComponent<RTC_Camera>();
    Assemble(rig);
    // A tank is slow and big: a wider mouse swing, no hood view (the turret fills it).
    rig->orbitXSpeed = 150;
    rig->orbitYSpeed = 100;
    rig->minOrbitY = -15;
    rig->maxOrbitY = 35;
    rig->TPSMinimumFOV = 55;
    rig->TPSMaximumFOV = 65;
    rig->useHoodCameraMode = false;
    // Aim over the turret, so the view reaches down the street past the tank.
    rig->TPSOffset = Vector3(0, 1.5f, 0.25f);
    rig->dragRegion = Ref<CameraOrbitInput>(tankCanvas ? tankCanvas->GetComponentInChildren<CameraOrbitInput>(true) : nullptr);
    tank->AddComponent<FollowCameraKick>()->camera = Ref<Behaviour>(rig);
    return rig->gameObject();
}

GameObject* BuildBikeFollowCamera(GameObject* bike, GameObject* bikeChaseCamera, GameObject* bikeCanvas) {
    auto* rig = InactiveRoot("BikeFollowCamera")->AddComponent<BCC_Camera>();
    Assemble(rig);
    rig->playerBike = Ref<Torvane::TorvaneBikeController>(bike->GetComponent<Torvane::TorvaneBikeController>());
    // A bike is small: a set chase distance reads better than one fitted to its size.
    rig->TPSAutoFocus = false;
    rig->TPSDistance = 4.5f;
    rig->TPSHeight = 1.6f;
    rig->orbitXSpeed = 120;
    rig->orbitReset = true;
    rig->isRendering = false;
    rig->thisCam->gameObject()->SetActive(false);
    TouchRegionInput* look = bikeCanvas ? AddLookRegion(bikeCanvas) : nullptr;
    rig->lookRegion = Ref<TouchRegionInput>(look);
    bike->AddComponent<FollowCameraKick>()->camera = Ref<Behaviour>(rig);
    rig->gameObject()->SetActive(true);
    if (bikeChaseCamera) {
        auto* views = bikeChaseCamera->AddComponent<BikeViewSwitch>();
        views->follow = Ref<BCC_Camera>(rig);
        views->chase = Ref<Torvane::CameraController>(bikeChaseCamera->GetComponent<Torvane::CameraController>());
        // The same thumb turns the chase rigs round the bike.
        if (views->chase)
            for (auto& chaseRig : views->chase->cameras)
                if (auto* touch = chaseRig ? chaseRig->GetComponent<CMTouchInputProvider>() : nullptr)
                    touch->customTouchInput = Ref<TouchRegionInput>(look);
    }
    return rig->gameObject();
}

void AddCameraMounts(GameObject* vehicle, float hoodHeight, float hoodAhead, float wheelSide, float wheelHeight) {
    auto* hood = GameObject::Create("HoodCamera", vehicle->transform());
    hood->transform()->SetLocalPosition(Vector3(0, hoodHeight, hoodAhead));
    hood->AddComponent<HoodCamera>();
    auto* wheel = GameObject::Create("WheelCamera", vehicle->transform());
    wheel->transform()->SetLocalPosition(Vector3(wheelSide, wheelHeight, 0));
    wheel->AddComponent<WheelCamera>();
}

void BuildSceneFollowViews(Transform* parent) {
    GameObject::Create("RoadsideCamera", parent)->AddComponent<FixedCamera>();
    auto* cinematic = GameObject::Create("CinematicCamera", parent);
    auto* pivot = GameObject::Create("Pivot", cinematic->transform());
    cinematic->AddComponent<CinematicCamera>()->pivot = Ref<Transform>(pivot->transform());
}
