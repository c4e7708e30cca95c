#pragma once
// Poses the rider procedurally: each frame the rig targets ease towards the bike's pose targets
// for the moment (standing, riding, fast, airborne, reversing), shifted and rolled by the lean.
// Feet go down at a standstill, onto the pegs from walking pace, and walk the bike backwards
// when it reverses; hips and spine lean into corners, knees open with the lean, hands hold the
// grips.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Torvane {

class TorvaneBikeController;

class BikerAnimationController : public Behaviour {
    TT_COMPONENT(BikerAnimationController)
    void ListFields(FieldTable& t) override;

    Ref<TorvaneBikeController> bikeController;
    float maxHipPosOffset = 0.2f;
    float maxHipRotOffset = 20;
    float maxSpineRotOffset = 10;
    float maxKneeOffset = 0.2f;
    float spineTipOffset = 10;
    float normalSpeedThreshold = 1;
    float highSpeedThreshold = 10;
    float leanSpeed = 20;
    float transitionSpeed = 5;
    bool useReverseLegAnimation = true;
    float reverseStepHeight = 0.25f;
    float reverseStepDistance = 0.5f;
    float reverseStepSpeed = 5;

    Ref<Transform> hipTarget_rig, spineRootTarget_rig, spineTipTarget_rig, rightLegTarget_rig, rightLegHint_rig,
        leftLegTarget_rig, leftLegHint_rig, rightHandTarget_rig, leftHandTarget_rig, headLookAtTarget_rig;
    Ref<Transform> hipIdleTarget, hipNormalSpeedTarget, hipHighSpeedTarget, hipInAirTarget, hipReverseTarget;
    Ref<Transform> spineIdleTarget, spineNormalSpeedTarget, spineHighSpeedTarget, spineReverseTarget;
    Ref<Transform> leftlegIdleTarget, leftlegInMotionTarget, leftlegReverseTarget;
    Ref<Transform> rightlegIdleTarget, rightlegInMotionTarget, rightlegReverseTarget;
    Ref<Transform> leftHandTarget, rightHandTarget, leftHandReverseTarget, rightHandReverseTarget;

    float currentSpeed = 0;
    float currentLeanAngle = 0;
    Vector3 leanPosOffsetForHip, leanRotOffsetForHip, leanRotOffsetForSpine;
    Vector3 leftLegHint_InitalPos, rightLegHint_InitalPos, leftlegReverseTargetInitialPos,
        rightlegReverseTargetInitialPos;
    float leanLerp = 0;

    void Start() override;
    void Update() override;

    // The r = lean / max lean of the bike, 0 when the bike has no lean to speak of.
    static float LeanRatio(float leanAngle, float maxLeanAngle);

private:
    void InitializeRigTargets();
    void HandleLeaning();
    void HandleHipTargets();
    void HandleSpineTargets();
    void HandleLegTargets();
    void KeepHandsOnHandlebars();
    void HandleKneesOffset();
    void ReverseLegAnimation();
    void TransitionToTarget(Transform* target, Transform* desiredTransform, Vector3 PositionOffset,
                            Vector3 RotationOffset);
    bool Reversing() const;
    bool References() const;
    bool started_ = false;
};

}  // namespace Torvane
