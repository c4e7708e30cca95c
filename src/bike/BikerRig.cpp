/*
 * Attaches a rider to the bike's lean pivot and builds what poses it: target objects under the
 * rider, constraints that tie bones to those targets, and the controller that moves the targets.
 * Seat does all of this in one pass and checks its inputs before changing anything, so a refused
 * rider is left as it was. The order matters, because the constraints need the targets and the
 * controller needs both the targets and the bike's poses.
 */
#include "bike/BikerRig.h"

#include "bike/BikerAnimationController.h"
#include "bike/BikerAnimationTargets.h"
#include "bike/BikerRigReferences.h"
#include "bike/TorvaneBikeController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RigBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Torvane {

namespace {
using B = HumanBodyBones;

// `at` is in the parent's local space, here the rider's root.
Ref<Transform> Target(const char* name, Transform* parent, Vector3 at) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->SetLocalPosition(at);
    return Ref<Transform>(t);
}

// Bones are given from the body outwards: thigh, shin, foot or upper arm, forearm, hand. The hint
// decides which way the middle joint bends. Each call adds to the shared rig object, so call order
// is also solving order.
TwoBoneIKConstraint* Limb(GameObject* rig, const Animator& a, B root, B mid, B tip, const Ref<Transform>& target,
                          const Ref<Transform>& hint) {
    auto* ik = rig->AddComponent<TwoBoneIKConstraint>();
    ik->root = Ref<Transform>(a.GetBoneTransform(root));
    ik->mid = Ref<Transform>(a.GetBoneTransform(mid));
    ik->tip = Ref<Transform>(a.GetBoneTransform(tip));
    ik->target = target;
    ik->hint = hint;
    // Hands and feet keep the seated clip's angle; only where they are is set.
    ik->targetRotationWeight = 0;
    return ik;
}
}  // namespace

// Meant to be called once per rider, since each success adds a new set of components and targets.
// Only the pose component itself is checked here; the hip and leg idle targets in it must be set
// because they are read below. A gap among the others shows up later, when the controller's Start
// logs it and leaves the rider unposed.
BikerAnimationController* BikerRig::Seat(GameObject* rider, Animator* animator, TorvaneBikeController* bike) {
    BikerAnimationTargets* poses = bike ? bike->bikeReferences.BikerAnimationTargets.Get() : nullptr;
    Transform* lean = bike ? bike->bikeReferences.LeanTransform.Get() : nullptr;
    if (!rider || !animator || !animator->isHuman() || !poses || !lean) {
        Debug::LogError("BikerRig: a rider needs a humanoid and a bike with pose targets; not seated");
        return nullptr;
    }
    // With false the rider keeps its local values instead of its world place; the next two lines
    // then zero them, so its root coincides with the lean pivot and tilts with it.
    rider->transform()->SetParent(lean, false);
    rider->transform()->SetLocalPosition(Vector3::zero());
    rider->transform()->SetLocalRotation(Quaternion::identity());
    animator->SetBool("Riding", true);
    Transform* root = rider->transform();

    // Rig targets ride with the rider, so they keep up with the bike and only ease between poses.
    auto* refs = rider->AddComponent<BikerRigReferences>();
    // The idle positions are local to the pose targets' parent and are reused under the rider's
    // root, so the two frames have to agree for the start pose to fit.
    refs->hipTarget = Target("HipTarget", root, poses->hipIdleTarget->localPosition());
    refs->spineRootTarget = Target("SpineRootTarget", root, poses->hipIdleTarget->localPosition());
    // Starts 0.4 above the spine's root target; the controller moves it afterwards.
    refs->spineTipTarget = Target("SpineTipTarget", root, poses->hipIdleTarget->localPosition() + Vector3(0, 0.4f, 0));
    refs->rightLegTarget = Target("RightLegTarget", root, poses->rightlegIdleTarget->localPosition());
    refs->leftLegTarget = Target("LeftLegTarget", root, poses->leftlegIdleTarget->localPosition());
    // In front of the body and to each side, so the knees bend forwards. The controller later
    // pushes them further out with the lean.
    refs->rightLegHint = Target("RightKneeHint", root, {0.22f, 0.75f, 0.5f});
    refs->leftLegHint = Target("LeftKneeHint", root, {-0.22f, 0.75f, 0.5f});
    // Only a starting place: the controller puts both hands on the grips in its first working
    // Update.
    refs->rightHandTarget = Target("RightHandTarget", root, {0.3f, 1.1f, 0.5f});
    refs->leftHandTarget = Target("LeftHandTarget", root, {-0.3f, 1.1f, 0.5f});
    // Out to the side and behind the hands, so the elbows point outwards and back. Nothing moves
    // these two after this.
    refs->rightHandHint = Target("RightElbowHint", root, {0.5f, 1.1f, -0.2f});
    refs->leftHandHint = Target("LeftElbowHint", root, {-0.5f, 1.1f, -0.2f});
    // Eight units ahead at head height. The controller receives it but doesn't move it, so the
    // gaze turns with the bike.
    refs->headLookAtTarget = Target("HeadLookAtTarget", root, {0, 1.3f, 8});

    // One rig object: the builder runs its constraints in the order added, hips first.
    GameObject* rig = GameObject::Create("Rig", root);
    rider->AddComponent<RigBuilder>();
    auto* hips = rig->AddComponent<MultiParentConstraint>();
    hips->constrainedObject = Ref<Transform>(animator->GetBoneTransform(B::Hips));
    hips->sourceObjects = {{refs->hipTarget, 1}};
    refs->hipRig = Ref<MultiParentConstraint>(hips);
    // Comes after the hips, which carry the spine, and before the arms, because bending the spine
    // moves the shoulders they reach from.
    auto* spine = rig->AddComponent<TwistChainConstraint>();
    spine->root = Ref<Transform>(animator->GetBoneTransform(B::Spine));
    spine->tip = Ref<Transform>(animator->GetBoneTransform(B::Neck));
    spine->rootTarget = refs->spineRootTarget;
    spine->tipTarget = refs->spineTipTarget;
    refs->spineRig = Ref<TwistChainConstraint>(spine);
    refs->RightLegRig = Ref<TwoBoneIKConstraint>(
        Limb(rig, *animator, B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, refs->rightLegTarget, refs->rightLegHint));
    refs->LeftLegRig = Ref<TwoBoneIKConstraint>(
        Limb(rig, *animator, B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, refs->leftLegTarget, refs->leftLegHint));
    refs->RightHandRig = Ref<TwoBoneIKConstraint>(Limb(rig, *animator, B::RightUpperArm, B::RightLowerArm,
                                                       B::RightHand, refs->rightHandTarget, refs->rightHandHint));
    refs->LeftHandRig = Ref<TwoBoneIKConstraint>(
        Limb(rig, *animator, B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, refs->leftHandTarget, refs->leftHandHint));
    // Added last, so the head aims from where the hips and spine have finally put it.
    auto* head = rig->AddComponent<MultiAimConstraint>();
    head->constrainedObject = Ref<Transform>(animator->GetBoneTransform(B::Head));
    head->sourceObjects = {{refs->headLookAtTarget, 1}};
    head->maxAngle = 50;
    refs->headRig = Ref<MultiAimConstraint>(head);

    // The fields are filled right after the component is added and must be complete before its
    // Start checks them.
    auto* pose = rider->AddComponent<BikerAnimationController>();
    pose->bikeController = Ref<TorvaneBikeController>(bike);
    pose->hipTarget_rig = refs->hipTarget;
    pose->spineRootTarget_rig = refs->spineRootTarget;
    pose->spineTipTarget_rig = refs->spineTipTarget;
    pose->rightLegTarget_rig = refs->rightLegTarget;
    pose->rightLegHint_rig = refs->rightLegHint;
    pose->leftLegTarget_rig = refs->leftLegTarget;
    pose->leftLegHint_rig = refs->leftLegHint;
    pose->rightHandTarget_rig = refs->rightHandTarget;
    pose->leftHandTarget_rig = refs->leftHandTarget;
    pose->headLookAtTarget_rig = refs->headLookAtTarget;
    pose->hipIdleTarget = poses->hipIdleTarget;
    pose->hipNormalSpeedTarget = poses->hipNormalSpeedTarget;
    pose->hipHighSpeedTarget = poses->hipHighSpeedTarget;
    pose->hipInAirTarget = poses->hipInAirTarget;
    pose->hipReverseTarget = poses->hipReverseTarget;
    pose->spineIdleTarget = poses->spineIdleTarget;
    pose->spineNormalSpeedTarget = poses->spineNormalSpeedTarget;
    pose->spineHighSpeedTarget = poses->spineHighSpeedTarget;
    pose->spineReverseTarget = poses->spineReverseTarget;
    pose->leftlegIdleTarget = poses->leftlegIdleTarget;
    pose->leftlegInMotionTarget = poses->leftlegInMotionTarget;
    // This copies the reference, not the transform: the controller's stepping moves the bike's own
    // reverse leg targets.
    pose->leftlegReverseTarget = poses->leftlegReverseTarget;
    pose->rightlegIdleTarget = poses->rightlegIdleTarget;
    pose->rightlegInMotionTarget = poses->rightlegInMotionTarget;
    pose->rightlegReverseTarget = poses->rightlegReverseTarget;
    pose->leftHandTarget = poses->leftHandTarget;
    pose->rightHandTarget = poses->rightHandTarget;
    pose->leftHandReverseTarget = poses->leftHandReverseTarget;
    pose->rightHandReverseTarget = poses->rightHandReverseTarget;
    return pose;
}

}  // namespace Torvane
