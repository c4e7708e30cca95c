/*
 * Builds a character's skeleton, hangs a coloured primitive on its bones and sets up the animator
 * that moves them. HumanoidBuilder calls back for the bones with their segments, and PartOf picks
 * the material for each. The visuals are children of the bones, so they follow the animation
 * without further code.
 */
#include "platform/character/CharacterBody.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
// The values index the materials array in Build, so both must keep the same order.
enum class Part { Skin, Shirt, Trousers, Shoes };

Part PartOf(HumanBodyBones bone) {
    switch (bone) {
        case HumanBodyBones::Head:
        case HumanBodyBones::Neck:
        case HumanBodyBones::LeftLowerArm:
        case HumanBodyBones::RightLowerArm:
        case HumanBodyBones::LeftHand:
        case HumanBodyBones::RightHand: return Part::Skin;
        case HumanBodyBones::Hips:
        case HumanBodyBones::LeftUpperLeg:
        case HumanBodyBones::RightUpperLeg:
        case HumanBodyBones::LeftLowerLeg:
        case HumanBodyBones::RightLowerLeg: return Part::Trousers;
        case HumanBodyBones::LeftFoot:
        case HumanBodyBones::RightFoot:
        case HumanBodyBones::LeftToes:
        case HumanBodyBones::RightToes: return Part::Shoes;
        // Bones not listed above, upper arms included, wear the shirt.
        default: return Part::Shirt;
    }
}
}  // namespace

Animator* CharacterBody::Build(GameObject* root, const HumanoidBuild& build, const CharacterLook& look) {
    if (!root) return nullptr;
    const std::shared_ptr<Material> materials[] = {Material::Create(look.skin), Material::Create(look.shirt),
                                                   Material::Create(look.trousers), Material::Create(look.shoes)};
    auto hair = Material::Create(look.hair);
    const HumanAvatar avatar = HumanoidBuilder::Build(root, build, [&](HumanBodyBones bone, GameObject* boneObject,
                                                                     const BoneSegment& segment) {
        // Segments shorter than about 0.001 get no visual; the bone itself stays.
        if (segment.size.sqrMagnitude() < 1e-6f) return;
        const bool head = bone == HumanBodyBones::Head;
        auto* part = CreatePrimitive(head ? PrimitiveType::Sphere : PrimitiveType::Box, "Visual",
                                     materials[static_cast<int>(PartOf(bone))], boneObject->transform());
        part->transform()->SetLocalPosition(segment.center);
        part->transform()->SetLocalScale(segment.size);
        if (head) {
            auto* cap = CreatePrimitive(PrimitiveType::Sphere, "Hair", hair, boneObject->transform());
            // The cap is slightly wider than the head but flatter, and sits higher and a little
            // towards -z. For a head of 0.2 on each side it is raised by 0.036, moved back by
            // 0.012 and scaled to 0.212 by 0.152 by 0.212.
            cap->transform()->SetLocalPosition(segment.center + Vector3(0, segment.size.y * 0.18f, -segment.size.z * 0.06f));
            cap->transform()->SetLocalScale(segment.size * 1.06f - Vector3(0, segment.size.y * 0.3f, 0));
        }
    });
    // Leaves before the animator is added or changed.
    if (avatar.IsEmpty()) return nullptr;
    auto* animator = root->GetComponent<Animator>();
    // An animator already on the root is reused, so building again does not add a second.
    if (!animator) animator = root->AddComponent<Animator>();
    animator->SetAvatar(avatar);
    animator->SetController(ProceduralClips::HumanoidController());
    return animator;
}
