/*
 * Rigs the character's chest to turn towards a point, then hands the constraint and two target
 * points to a ShootingController on the model. The constraint starts at weight 0, so the chest is
 * left alone until that weight is raised.
 */
#include "content/AimPose.h"

#include "content/Characters.h"
#include "control/ShootingController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/RigBuilder.h"
#include "platform/core/GameObject.h"

void AddAimPose(const CharacterRig& rig) {
    auto* animator = rig.model->GetComponentInChildren<Animator>();
    Transform* chest = animator ? animator->GetBoneTransform(HumanBodyBones::Chest) : nullptr;
    // Checked before anything is created, so a model without an animator or a chest bone is left
    // untouched.
    if (!chest) return;
    GameObject* body = animator->gameObject();
    body->AddComponent<RigBuilder>();
    auto* aim = GameObject::Create("AimRig", body->transform())->AddComponent<MultiAimConstraint>();
    aim->constrainedObject = Ref<Transform>(chest);
    aim->maxAngle = 45;
    aim->weight = 0;
    // Far along the view while aiming; ahead at chest height otherwise.
    auto* aimPoint = GameObject::Create("AimTarget", rig.camera->transform());
    aimPoint->transform()->SetLocalPosition(Vector3(0, 0, 40));
    auto* idlePoint = GameObject::Create("IdleAimTarget", rig.model->transform());
    // The chest's height above the model's own origin keeps this point level with it: a chest at y
    // 1.3 over a model at y 0 gives (0, 1.3, 10).
    idlePoint->transform()->SetLocalPosition(Vector3(0, chest->position().y - rig.model->transform()->position().y, 10));
    auto* shooting = rig.model->AddComponent<ShootingController>();
    shooting->aimController = Ref<MultiAimConstraint>(aim);
    shooting->animator = Ref<Animator>(animator);
    shooting->blendParameter = "AimBlend";  // "Speed" walks this character
    shooting->aimTarget = Ref<Transform>(aimPoint->transform());
    shooting->idleTarget = Ref<Transform>(idlePoint->transform());
}
