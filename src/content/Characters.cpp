/*
 * Assembles the walking characters and the touch controls that drive them. A playable character is
 * put together in dependency order: body and controller, then the follow camera that targets them,
 * then the gun, which hangs from the hand bone and aims from the camera; the finished parts are
 * returned in a CharacterRig. Display figures reuse the same body without the playing parts. The
 * on-screen controls are built separately and know no particular character: buttons stand for
 * keys, and the sprint effect is reached through HumanSpawner.
 */
#include "content/Characters.h"

#include <algorithm>
#include <string>

#include "cameras/ControlCameraState.h"
#include "content/GameCatalog.h"
#include "content/UiKit.h"
#include "control/CharacterComponents.h"
#include "control/TouchRegionInput.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelController.h"
#include "gameplay/PlayerHealthBar.h"
#include "platform/anim/Animator.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterHealth.h"
#include "platform/character/CollectAndEquip.h"
#include "platform/character/HitScanGun.h"
#include "platform/character/InputMode.h"
#include "platform/character/SwimmingState.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/TouchHoldButton.h"
#include "platform/ui/TouchJoystick.h"

namespace {
// The manager is looked up at the moment of death, not when the character is built, so a character
// may exist before it. With no manager, a death has no effect on the level.
void FailLevel() {
    if (GameManager::Instance) GameManager::Instance->LevelFailed();
}
}  // namespace

Animator* BuildCharacterBody(int index, GameObject* root) {
    // The catalogue is read only with an index from 0 to 4: -1 gives the first character and 9 the
    // last.
    const MenuCatalog::Character& design = CharacterEntry(std::clamp(index, 0, kCharacterCount - 1));
    return CharacterBody::Build(root, design.build, design.look);
}

HumanoidBuild CharacterProportions(int index) { return CharacterEntry(std::clamp(index, 0, kCharacterCount - 1)).build; }

CharacterRig BuildCharacter(int index, Transform* parent) {
    const MenuCatalog::Character& design = CharacterEntry(std::clamp(index, 0, kCharacterCount - 1));
    // Object names count from one and use the clamped index, so index 9 becomes 4 and the model is
    // "Character5".
    const std::string number = std::to_string(std::clamp(index, 0, kCharacterCount - 1) + 1);
    CharacterRig rig;
    rig.model = GameObject::Create("Character" + number, parent);
    rig.model->tag = "HumanPlayer";
    auto* body = GameObject::Create("Body", rig.model->transform());
    Animator* animator = BuildCharacterBody(index, body);

    rig.controller = rig.model->AddComponent<ThirdPersonController>();
    rig.controller->height = design.build.height;
    // The radius follows the shoulders but never drops below 0.28. A shoulder width of 0.5 gives
    // 0.325, while 0.4 would give 0.26 and is raised to 0.28.
    rig.controller->radius = std::max(0.28f, design.build.shoulderWidth * 0.65f);
    auto* swimming = rig.model->AddComponent<SwimmingState>();
    auto* extras = rig.model->AddComponent<CharacterComponents>();
    extras->swimmingController = Ref<Behaviour>(swimming);
    // Dust kicked up at the heels while running.
    auto* dust = GameObject::Create("SprintDust", rig.model->transform());
    dust->transform()->SetLocalPosition(Vector3(0, 0.1f, -0.3f));
    auto* puff = dust->AddComponent<ParticleSystem>();
    puff->UsePreset(ParticlePreset::Smoke);
    puff->emitDirection = Vector3::up();
    // Starts switched off; CharacterComponents keeps the reference through which it can be shown.
    dust->SetActive(false);
    extras->sprintParticle = Ref<GameObject>(dust);
    rig.health = rig.model->AddComponent<CharacterHealth>();
    rig.health->onDeath.AddListener(FailLevel);

    rig.camera = GameObject::Create("CharacterCamera" + number, parent);
    rig.camera->tag = "MainCamera";
    rig.camera->AddComponent<Camera>()->farClipPlane = 600;
    rig.followCamera = rig.camera->AddComponent<ThirdPersonCamera>();
    // Model and camera refer to each other: the camera follows the model, and the controller is
    // given the camera's transform below. Both objects must exist before either link is made.
    rig.followCamera->target = Ref<Transform>(rig.model->transform());
    // A character 1.8 high gets a pivot at 1.62, near the head, so tall and short builds are
    // framed alike.
    rig.followCamera->pivotHeight = design.build.height * 0.9f;
    // On foot the view stays where the player put it (W+D runs a straight diagonal); it swings
    // behind only while the player is in a vehicle and for a moment after getting out.
    rig.followCamera->autoBehindTarget = false;
    rig.controller->cameraTransform = Ref<Transform>(rig.camera->transform());
    // The gameplay manager switches the camera through this as the player gets in and out.
    auto* state = rig.camera->AddComponent<ControlCameraState>();
    state->thirdPersonCamera = Ref<ThirdPersonCamera>(rig.followCamera);
    state->thirdPersonController = Ref<ThirdPersonController>(rig.controller);
    // The same follow camera is stored twice, once by its own type and once as a plain Behaviour,
    // so replacing it means changing both.
    state->cam = Ref<Behaviour>(rig.followCamera);

    // The gun in the right hand, a plain pistol until the shop's guns are handed out; it shoots
    // where the camera looks.
    Transform* hand = animator ? animator->GetBoneTransform(HumanBodyBones::RightHand) : nullptr;
    // When the body has no animator or no right hand bone, the gun hangs from the model instead.
    // There is a gun object either way, so the lines below need no null check.
    auto* gun = GameObject::Create("Gun", hand ? hand : rig.model->transform());
    gun->transform()->SetLocalPosition(Vector3(0, -0.08f, 0.06f));
    auto* pistol = CreatePrimitive(PrimitiveType::Box, "Pistol", Material::Create(Color(0.15f, 0.15f, 0.17f, 1)),
                                   gun->transform());
    pistol->transform()->SetLocalScale(Vector3(0.05f, 0.1f, 0.22f));
    rig.gun = gun->AddComponent<HitScanGun>();
    // Shots start from the camera's transform, not the barrel, which is why the camera is made
    // before the gun.
    rig.gun->aimFrom = Ref<Transform>(rig.camera->transform());
    rig.gun->owner = Ref<GameObject>(rig.model);
    rig.gun->assistTag = "Enemy";
    // Picked-up weapons (the rifle of the last level) take over this gun.
    auto* weapons = rig.model->AddComponent<CollectAndEquip>();
    weapons->gun = Ref<HitScanGun>(rig.gun);
    weapons->onEquipped.AddListener([](const std::string& weapon) {
        if (!weapon.empty()) Debug::Log("Equipped " + weapon);
    });
    // Only a pickup from the world counts as collected, not a gun drawn from the wheel.
    weapons->onCollected.AddListener([](const std::string&) { LevelController::Report("ItemCollected"); });
    // The tracer hangs from the model rather than the gun, so the hand's animation does not carry
    // it along.
    auto* streak = GameObject::Create("Tracer", rig.model->transform());
    auto* line = streak->AddComponent<LineRenderer>();
    line->startWidth = 0.03f;
    line->endWidth = 0.01f;
    line->startColor = Color(1, 0.9f, 0.5f, 1);
    line->endColor = Color(1, 0.8f, 0.3f, 0.2f);
    // Off at the start, so no stray line shows before the gun, which gets the reference next,
    // makes use of it.
    line->SetEnabled(false);
    rig.gun->tracer = Ref<LineRenderer>(line);
    return rig;
}

GameObject* BuildCharacterFigure(int index, Transform* parent, FigurePose pose, const std::string& name) {
    auto* model = GameObject::Create(name, parent);
    auto* body = GameObject::Create("Body", model->transform());
    Animator* animator = BuildCharacterBody(index, body);
    if (animator && pose == FigurePose::Seated) {
        animator->SetBool("Driving", true);
        // Lowers the body by the height of the hips: hips at 0.95 move it to -0.95, which brings
        // them to the parent's origin. The shift is made on the child "Body", leaving the model's
        // own transform free for the caller to place. Without an animator the figure is still
        // returned, but unposed and unshifted.
        if (Transform* hips = animator->GetBoneTransform(HumanBodyBones::Hips))
            body->transform()->SetLocalPosition(Vector3(0, -hips->localPosition().y, 0));
    }
    // The caller decides when to show it; a stand, for instance, stacks all the characters on one
    // spot.
    model->SetActive(false);
    return model;
}

WalkingControls BuildWalkingControls(int sortingOrder) {
    WalkingControls controls;
    controls.canvas = ui::Canvas("WalkingCanvas", sortingOrder);
    Transform* c = controls.canvas->transform();
    // An alpha of 0.01 makes the look region practically invisible while its image is still there
    // to catch touches.
    const Color clear(1, 1, 1, 0.01f), pad(1, 1, 1, 0.18f), knob(1, 1, 1, 0.45f);

    // A red wash on each hit, under everything else, and the health bar below the level number.
    auto* flash = ui::Panel(c, "HitFlash", Color(0.9f, 0.05f, 0.05f, 0));
    auto* flashImage = flash->GetComponent<Image>();
    // The panel covers the screen, so it must not take touches meant for the controls. It also
    // begins disabled, as well as fully transparent, until a hit.
    flashImage->raycastTarget = false;
    flashImage->SetEnabled(false);
    auto* bar = controls.canvas->AddComponent<PlayerHealthBar>();
    bar->fill = Ref<Image>(ui::FillBar(c, "HealthBar", {{0, 1}, {330, -150}, {500, 34}}, Color(0, 0, 0, 0.45f),
                                       Color(0.3f, 0.9f, 0.35f, 0.9f)));
    bar->fill->SetFillAmount(1);
    bar->hitFlash = Ref<Image>(flashImage);

    // Looking by drag on the right of the screen, under the buttons.
    ui::Box(c, "LookRegion", {{1, 0.5f}, {-480, 0}, {960, 1080}}, clear)->gameObject()->AddComponent<TouchRegionInput>()->feedLookAxes =
        true;

    // On a canvas 1920 wide the look region begins exactly at the centre, so the crosshair
    // overlaps its edge and would block drags starting there if it took touches.
    ui::Label(c, "Crosshair", "+", {{0.5f, 0.5f}, {0, 0}, {80, 80}}, 48)->raycastTarget = false;

    auto* stick = ui::Box(c, "Joystick", {{0, 0}, {260, 260}, {320, 320}}, pad);
    auto* handle = ui::Box(stick->transform(), "Handle", {{0.5f, 0.5f}, {0, 0}, {140, 140}}, knob);
    // The handle is a child anchored to the middle of the stick, so it rests at the centre and its
    // position is measured from there.
    stick->gameObject()->AddComponent<TouchJoystick>()->handle = Ref<RectTransform>(ui::Rect(handle->gameObject()));

    // Makes a button that stands for a key, so touch and keyboard can share the same input path.
    // The label ignores touches, leaving the press to the box that carries TouchHoldButton.
    auto hold = [&](const char* name, const char* label, ui::Place place, KeyCode key) {
        auto* box = ui::Box(c, name, place, pad);
        ui::Label(box->transform(), "Label", label, {{0.5f, 0.5f}, {0, 0}, place.size}, 34)->raycastTarget = false;
        box->gameObject()->AddComponent<TouchHoldButton>()->key = key;
    };
    // Positions are measured from the bottom right corner to each button's centre. JUMP reaches
    // left to -275 and FIRE reaches right to -295, leaving 20 units between them.
    hold("JumpButton", "JUMP", {{1, 0}, {-180, 170}, {190, 190}}, KeyCode::Space);
    hold("FireButton", "FIRE", {{1, 0}, {-400, 250}, {210, 210}}, KeyCode::Mouse0);
    hold("RunButton", "RUN", {{1, 0}, {-180, 400}, {160, 160}}, KeyCode::LeftShift);
    // Found by name, so this string must match the one passed to hold above.
    if (auto* run = c->Find("RunButton")->GetComponent<TouchHoldButton>()) {
        // The spawner is looked up on each press and release, so the effect goes to whoever is the
        // current player then, not to the character present when the controls were built.
        run->onButtonDown.AddListener([] {
            if (HumanSpawner::Instance) HumanSpawner::Instance->ToggleSprintEffectOfCurrentPlayer(true);
        });
        run->onButtonUp.AddListener([] {
            if (HumanSpawner::Instance) HumanSpawner::Instance->ToggleSprintEffectOfCurrentPlayer(false);
        });
    }

    // Under the canvas, so hiding the controls also stops the mode from showing them again.
    controls.inputMode = InputMode::Create(c);
    controls.inputMode->touchControls = Ref<GameObject>(controls.canvas);
    return controls;
}
