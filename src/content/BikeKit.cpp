/*
 * Equips a bike in three steps. AddBikeEffects only fills template fields in the build options, so
 * it has to run before a bike is built from them, while the other two need the finished bike.
 * AddBikeRiders puts one RagdollActivator on the bike and links each seated rider to it, along
 * with that rider's own ragdoll template. AddBikeRescue makes a switcher holding this bike and a
 * ResetBike that works through it.
 */
#include "content/BikeKit.h"

#include <string>

#include "bike/BikeBuilder.h"
#include "bike/BikeSwitcher.h"
#include "bike/BikerRig.h"
#include "bike/RagdollActivator.h"
#include "bike/RagdollReference.h"
#include "bike/ResetBike.h"
#include "bike/RiderRagdoll.h"
#include "bike/SkidmarkController.h"
#include "bike/TorvaneBikeController.h"
#include "content/Characters.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "control/BikeEnterExit.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ragdoll/RagdollBuilder.h"
#include "platform/ui/Button.h"

using namespace Torvane;

void AddBikeEffects(BikeBuildOptions& options) {
    GameObject* marks = GameObject::CreateTemplate("Skidmarks");
    auto rubber = Material::Create(Color(1, 1, 1, 1));
    rubber->transparent = true;
    rubber->specular = 0;
    marks->AddComponent<SkidmarkController>()->SkidmarkMaterial = rubber;
    options.skidmarksPrefab = Ref<GameObject>(marks);

    GameObject* smoke = GameObject::CreateTemplate("TireSmoke");
    auto* ps = smoke->AddComponent<ParticleSystem>();
    // Applied first, so that the values set below replace the preset's own.
    ps->UsePreset(ParticlePreset::Smoke);
    // Short thick puffs off a sliding tyre, not a chimney.
    ps->playOnAwake = false;
    ps->emissionRate = 40;
    // At 40 puffs a second, a life of 1.6 seconds keeps about 64 in the air while the tyre goes on
    // sliding.
    ps->startLifetime = 1.6f;
    ps->startSize = 0.5f;
    ps->startSpeed = 0.8f;
    ps->coneAngle = 40;
    ps->startColor = Color(0.85f, 0.85f, 0.85f, 0.7f);
    ps->endColor = Color(0.9f, 0.9f, 0.9f, 0);
    options.tireSmokePrefab = Ref<GameObject>(smoke);
}

namespace {
// A character's body lying limp: jointed parts, animator off, for the crash to copy.
GameObject* RiderRagdollTemplate(int character) {
    // Names count from 1 and characters from 0, so character 0 becomes RiderRagdoll1.
    GameObject* root = GameObject::CreateTemplate("RiderRagdoll" + std::to_string(character + 1));
    Animator* animator = BuildCharacterBody(character, root);
    if (!animator) return nullptr;
    // A running animator would go on posing the bones against the physics.
    animator->SetEnabled(false);
    const HumanoidBuild build = CharacterProportions(character);
    // The ragdoll is sized from this character's own proportions, so its parts fit the limbs of
    // the body they move.
    RagdollSettings settings;
    settings.limbThickness = build.limbThickness;
    settings.torsoDepth = build.torsoDepth;
    settings.headSize = build.headSize;
    const HumanAvatar& avatar = animator->avatar();
    if (!RagdollBuilder::Build(avatar, settings)) return nullptr;
    auto* parts = root->AddComponent<RagdollReference>();
    // Looks up the rigid body belonging to a bone, so it is of use only after the ragdoll has been
    // built on this avatar.
    auto part = [&](HumanBodyBones b) { return Ref<Rigidbody>(RagdollBuilder::PartBody(avatar, b)); };
    using B = HumanBodyBones;
    parts->hips = part(B::Hips);
    parts->leftUpperLeg = part(B::LeftUpperLeg);
    parts->leftLowerLeg = part(B::LeftLowerLeg);
    parts->leftFoot = part(B::LeftFoot);
    parts->rightUpperLeg = part(B::RightUpperLeg);
    parts->rightLowerLeg = part(B::RightLowerLeg);
    parts->rightFoot = part(B::RightFoot);
    parts->chest = part(B::Chest);
    parts->leftUpperArm = part(B::LeftUpperArm);
    parts->leftLowerArm = part(B::LeftLowerArm);
    parts->leftHand = part(B::LeftHand);
    parts->rightUpperArm = part(B::RightUpperArm);
    parts->rightLowerArm = part(B::RightLowerArm);
    parts->rightHand = part(B::RightHand);
    parts->head = part(B::Head);
    return root;
}
}  // namespace

void AddBikeRiders(BikeEnterExit& enterExit, TorvaneBikeController& bike) {
    auto* crash = bike.gameObject()->AddComponent<RagdollActivator>();
    crash->bikeController = Ref<TorvaneBikeController>(&bike);
    crash->cameraController = bike.bikeReferences.cameraController;
    // Only the wheel radius is carried over, taken from the rear wheel; the dummy bike's other
    // options stay at their defaults.
    BikeBuildOptions look;
    look.wheelRadius = bike.bikeGeometry.RearWheelRadius;
    crash->dummyBikePrefab = Ref<GameObject>(BikeBuilder::BuildDummyTemplate(look));
    bike.bikeReferences.ragdollActivator = Ref<RagdollActivator>(crash);

    // Emptied first so that the index in this list equals the character's number.
    enterExit.characters.clear();
    for (int i = 0; i < kCharacterCount; ++i) {
        GameObject* rider = GameObject::Create("Rider" + std::to_string(i + 1));
        Animator* animator = BuildCharacterBody(i, rider);
        if (!animator || !BikerRig::Seat(rider, animator, &bike)) {
            Destroy(rider);
            // An empty entry holds the place of a rider that could not be built or seated. If
            // character 1 fails, character 2 must still be found at index 2.
            enterExit.characters.push_back({});
            continue;
        }
        auto* link = rider->AddComponent<RiderRagdoll>();
        link->activator = Ref<RagdollActivator>(crash);
        link->animator = Ref<Animator>(animator);
        // Empty when the template could not be built; the rider is kept all the same.
        link->ragdollPrefab = Ref<GameObject>(RiderRagdollTemplate(i));
        rider->SetActive(false);
        enterExit.characters.push_back(Ref<GameObject>(rider));
    }
}

void AddBikeRescue(TorvaneBikeController& bike, Transform* bikeCanvas) {
    auto* manager = GameObject::Create("BikeManager");
    auto* switcher = manager->AddComponent<BikeSwitcher>();
    switcher->bikes = {Ref<TorvaneBikeController>(&bike)};
    auto* rescue = manager->AddComponent<ResetBike>();
    rescue->bikeSwitcher = Ref<BikeSwitcher>(switcher);
    // Both buttons are made with an empty callback and handed to ResetBike, so nothing about what
    // they do is decided here.
    rescue->UnRagdollBikeButton = Ref<Button>(
        ui::TextButton(bikeCanvas, "RestoreBikeButton", "RESTORE", {{0, 1}, {170, -260}, {260, 100}}, palette::Sky, {}));
    rescue->resetBikeButton = Ref<Button>(
        ui::TextButton(bikeCanvas, "ResetBikeButton", "RESET", {{0, 1}, {170, -380}, {260, 100}}, palette::Shadow, {}));
}
