/*
 * Builds the menu's backdrop as a single object tree, plus the camera that looks at it. Room comes
 * first because it makes the root the stands hang from, and it also writes the global render
 * settings. MakeStand then adds a stand and hands back pointers into that tree, which last only as
 * long as its objects do. BuildShowroomCamera reads the car stand's target, so it needs a Showroom
 * that has already been built.
 */
#include "content/menu/Showroom.h"

#include <string>

#include "cameras/CameraOrbitControl.h"
#include "content/Palette.h"
#include "content/menu/ShowroomModels.h"
#include "menus/MenuTurntable.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace {
ShowroomStand MakeStand(Transform* room, const std::string& name, Vector3 at, float radius, float targetHeight,
                        bool spins = true) {
    auto* stand = GameObject::Create(name, room);
    stand->transform()->SetLocalPosition(at);
    ShowroomPiece(PrimitiveType::Cylinder, "Base", palette::Shadow, stand->transform(), {0, 0.1f, 0},
                  {radius * 2, 0.1f, radius * 2});
    auto* top = GameObject::Create("Turntable", stand->transform());
    top->transform()->SetLocalPosition({0, 0.2f, 0});
    // A stand that doesn't spin still gets its turntable object, so callers can mount an item the
    // same way on the three stands.
    if (spins) top->AddComponent<MenuTurntable>();
    ShowroomPiece(PrimitiveType::Cylinder, "Plate", palette::Concrete, top->transform(), {0, 0.05f, 0},
                  {radius * 1.9f, 0.05f, radius * 1.9f});
    // The target hangs from the stand rather than the turntable, so the camera's aim stays still
    // while the top turns.
    auto* target = GameObject::Create("CameraTarget", stand->transform());
    target->transform()->SetLocalPosition({0, targetHeight, 0});
    auto* sparks = GameObject::Create("BrowseParticles", stand->transform())->AddComponent<ParticleSystem>();
    sparks->UsePreset(ParticlePreset::Sparks);
    // Set after UsePreset so these values win over the preset's; the burst then waits for a caller
    // to play it through the returned pointer.
    sparks->playOnAwake = false;
    sparks->loop = false;
    sparks->duration = 0.3f;
    sparks->transform()->SetLocalPosition({0, 0.3f, 0});
    sparks->emitDirection = Vector3::up();
    return {top->transform(), target->transform(), sparks};
}

GameObject* Room() {
    RenderSettings::skybox = SkyMaterial::Night();
    RenderSettings::fog = false;
    RenderSettings::ambientLight = Color(0.45f, 0.45f, 0.52f);
    auto* room = GameObject::Create("MainEnviroment");
    auto* sun = GameObject::Create("Directional Light", room->transform());
    sun->transform()->SetRotation(Quaternion::Euler(45, -35, 0));
    RenderSettings::sun = Ref<Light>(sun->AddComponent<Light>());
    Transform* t = room->transform();
    ShowroomPiece(PrimitiveType::Plane, "Floor", palette::Asphalt, t, {0, 0, 0}, {6, 1, 4});
    ShowroomPiece(PrimitiveType::Box, "BackWall", palette::Shadow, t, {0, 4, 12}, {60, 8, 0.5f});
    ShowroomPiece(PrimitiveType::Box, "LeftWall", palette::Shadow, t, {-22, 4, 0}, {0.5f, 8, 24});
    ShowroomPiece(PrimitiveType::Box, "RightWall", palette::Shadow, t, {22, 4, 0}, {0.5f, 8, 24});
    // With a unit box the wall's front face is at 12 - 0.25 = 11.75, and the stripe fills 11.65 to
    // 11.75, just in front of it.
    ShowroomPiece(PrimitiveType::Box, "Stripe", palette::Sun, t, {0, 0.6f, 11.7f}, {60, 0.3f, 0.1f});
    return room;
}
}  // namespace

Showroom BuildShowroom() {
    Showroom s;
    s.room = Room();
    Transform* t = s.room->transform();
    s.car = MakeStand(t, "CarStand", {0, 0, 0}, 3.4f * kShowroomCarScale, 0.8f * kShowroomCarScale);
    s.character = MakeStand(t, "CharacterStand", {-8, 0, 2}, 1.2f, 1.2f);
    // The gun is turned by hand (a drag on its panel) rather than by the stand.
    s.gun = MakeStand(t, "GunStand", {8, 0, 2}, 0.9f, 1.1f, false);
    // Switching off the root hides the stands with it, as they are its children.
    s.room->SetActive(false);
    return s;
}

CameraOrbitControl* BuildShowroomCamera(const Showroom& showroom) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::Skybox;
    camGo->transform()->SetRotation(Quaternion::Euler(16, 0, 0));
    auto* orbit = camGo->AddComponent<CameraOrbitControl>();
    orbit->target = Ref<Transform>(showroom.car.target);
    orbit->distance = 7;
    return orbit;
}
