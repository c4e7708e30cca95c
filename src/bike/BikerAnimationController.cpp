/*
 * Each frame reads the bike's speed, lean and steering, picks a pose target for each body part and
 * moves the rig targets towards it; the rig's constraints then bend the skeleton to those targets.
 * Start must find every needed reference and record the rest positions first, otherwise Update
 * does nothing. Within Update the speed and lean offsets come first, because the later steps read
 * them.
 */
#include "bike/BikerAnimationController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "bike/BikerAnimationTargets.h"
#include "bike/TorvaneBikeController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Torvane {

void BikerAnimationController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("currentSpeed", currentSpeed);
    t("currentLeanAngle", currentLeanAngle);
    t("leanLerp", leanLerp);
    // Worked out on request from the speed, the bike and the setting, so there is no stored flag
    // to keep in step.
    t.Show("reversing", [this] { return Reversing(); });
    t.Copied(bikeController);
    t.Copied(maxHipPosOffset);
    t.Copied(maxHipRotOffset);
    t.Copied(maxSpineRotOffset);
    t.Copied(maxKneeOffset);
    t.Copied(spineTipOffset);
    t.Copied(normalSpeedThreshold);
    t.Copied(highSpeedThreshold);
    t.Copied(leanSpeed);
    t.Copied(transitionSpeed);
    t.Copied(useReverseLegAnimation);
    t.Copied(reverseStepHeight);
    t.Copied(reverseStepDistance);
    t.Copied(reverseStepSpeed);
    t.Copied(hipTarget_rig);
    t.Copied(spineRootTarget_rig);
    t.Copied(spineTipTarget_rig);
    t.Copied(rightLegTarget_rig);
    t.Copied(rightLegHint_rig);
    t.Copied(leftLegTarget_rig);
    t.Copied(leftLegHint_rig);
    t.Copied(rightHandTarget_rig);
    t.Copied(leftHandTarget_rig);
    t.Copied(headLookAtTarget_rig);
    // Shares one list with BikerAnimationTargets, so a pose target added there must exist in both
    // classes.
    ListPoseTargets(t, *this);
    t.Copied(leanPosOffsetForHip);
    t.Copied(leanRotOffsetForHip);
    t.Copied(leanRotOffsetForSpine);
    t.Copied(leftLegHint_InitalPos);
    t.Copied(rightLegHint_InitalPos);
    t.Copied(leftlegReverseTargetInitialPos);
    t.Copied(rightlegReverseTargetInitialPos);
}

// The sign is kept and the result is not clamped: 60 degrees on a maximum of 40 gives 1.5. The
// negated comparison also turns away a NaN maximum, which a plain "less than" test would let
// through.
float BikerAnimationController::LeanRatio(float leanAngle, float maxLeanAngle) {
    // A bike set up without lean would divide by zero and pose the rider at NaN.
    if (!(std::fabs(maxLeanAngle) > 1e-6f) || !std::isfinite(leanAngle)) return 0;
    return leanAngle / maxLeanAngle;
}

// True only if the bike and every target that Update dereferences are set. `headLookAtTarget_rig`
// is left out of the list because no step here moves it.
bool BikerAnimationController::References() const {
    for (const Ref<Transform>* t :
         {&hipTarget_rig, &spineRootTarget_rig, &spineTipTarget_rig, &rightLegTarget_rig, &rightLegHint_rig,
          &leftLegTarget_rig, &leftLegHint_rig, &rightHandTarget_rig, &leftHandTarget_rig, &hipIdleTarget,
          &hipNormalSpeedTarget, &hipHighSpeedTarget, &hipInAirTarget, &hipReverseTarget, &spineIdleTarget,
          &spineNormalSpeedTarget, &spineHighSpeedTarget, &spineReverseTarget, &leftlegIdleTarget,
          &leftlegInMotionTarget, &leftlegReverseTarget, &rightlegIdleTarget, &rightlegInMotionTarget,
          &rightlegReverseTarget, &leftHandTarget, &rightHandTarget, &leftHandReverseTarget, &rightHandReverseTarget})
        if (!*t) return false;
    return static_cast<bool>(bikeController);
}

void BikerAnimationController::Start() {
    if (!References()) {
        Debug::LogError("BikerAnimationController on '" + gameObject()->name +
                        "': a bike, rig target or pose target is missing; the rider is not posed");
        return;
    }
    // The knee offsets are measured from these fixed positions; measured from the current ones
    // they would add up frame after frame.
    leftLegHint_InitalPos = leftLegHint_rig->localPosition();
    rightLegHint_InitalPos = rightLegHint_rig->localPosition();
    InitializeRigTargets();
    // Must be taken before the first Update, since ReverseLegAnimation moves these two targets
    // every frame.
    leftlegReverseTargetInitialPos = leftlegReverseTarget->localPosition();
    rightlegReverseTargetInitialPos = rightlegReverseTarget->localPosition();
    // Set last, so Update stays idle when the check above has failed.
    started_ = true;
}

// Puts the rig in the idle pose at once, so the rider doesn't ease in from the creation positions.
// Local values are copied unchanged, which matches the pose only where the two parents share a
// frame; the later blending works in world space.
void BikerAnimationController::InitializeRigTargets() {
    hipTarget_rig->SetLocalPosition(hipIdleTarget->localPosition());
    hipTarget_rig->SetLocalRotation(hipIdleTarget->localRotation());
    spineRootTarget_rig->SetLocalRotation(spineIdleTarget->localRotation());
    spineTipTarget_rig->SetLocalRotation(spineIdleTarget->localRotation());
    rightLegTarget_rig->SetLocalPosition(rightlegIdleTarget->localPosition());
    leftLegTarget_rig->SetLocalPosition(leftlegIdleTarget->localPosition());
}

void BikerAnimationController::Update() {
    if (!started_ || !bikeController) return;
    const TorvaneBikeController& bike = *bikeController;
    const Vector3 v = bike.localBikeVelocity();
    // The full speed, sideways and vertical parts included, with the sign of the forward axis: a
    // local velocity of (3, 0, -4) gives -5.
    currentSpeed = v.z < 0 ? -v.magnitude() : v.magnitude();
    currentLeanAngle = bike.currentLeanAngle();
    HandleLeaning();
    HandleHipTargets();
    HandleSpineTargets();
    HandleLegTargets();
    KeepHandsOnHandlebars();
    HandleKneesOffset();
    // Runs after the legs have been handled, so they follow the step positions set in the previous
    // frame.
    ReverseLegAnimation();
}

// Slow backward rolling down to -0.5 doesn't count, which keeps the pose from flickering around a
// standstill. Turning `useReverseLegAnimation` off also drops the hip and spine reverse poses, not
// just the steps.
bool BikerAnimationController::Reversing() const {
    return currentSpeed < -0.5f && bikeController && !bikeController->isDoingBurnout() && useReverseLegAnimation;
}

void BikerAnimationController::HandleLeaning() {
    const float steering = bikeController->CurrentSteerInput() != 0 ? 1.0f : 0.0f;
    // Fades towards 1 while there is any steering input and back to 0 without it. At a `leanSpeed`
    // of 20, a frame of 0.05 s or longer completes the fade in one go. Only the hip roll uses it.
    leanLerp = Mathf::Lerp(leanLerp, steering, Mathf::Clamp01(Time::deltaTime * leanSpeed));
    const float r = LeanRatio(currentLeanAngle, bikeController->bikeSettings.maxLeanAngle);
    // The hips shift sideways with the lean and drop by half as much on either side: r = 0.5 with
    // a maximum of 0.2 gives (-0.1, -0.05, 0).
    leanPosOffsetForHip = {-r * maxHipPosOffset, -std::fabs(r * maxHipPosOffset * 0.5f), 0};
    leanRotOffsetForHip = {0, 0, r * maxHipRotOffset * leanLerp};
    leanRotOffsetForSpine = {0, 0, r * maxSpineRotOffset};
}

void BikerAnimationController::HandleHipTargets() {
    Transform* pose = hipIdleTarget.Get();
    // Being airborne is tested first and so overrides speed. On the ground with the defaults, 1 up
    // to 10 is the normal pose, from 10 the fast one, and anything lower is idle unless the bike
    // is reversing.
    if (!bikeController->bikeIsGrounded)
        pose = hipInAirTarget.Get();
    else if (currentSpeed >= normalSpeedThreshold)
        pose = currentSpeed < highSpeedThreshold ? hipNormalSpeedTarget.Get() : hipHighSpeedTarget.Get();
    else if (Reversing())
        pose = hipReverseTarget.Get();
    TransitionToTarget(hipTarget_rig.Get(), pose, leanPosOffsetForHip, leanRotOffsetForHip);
}

void BikerAnimationController::HandleSpineTargets() {
    Transform* pose = spineIdleTarget.Get();
    // The spine has no airborne pose, so in the air it still goes by speed.
    if (currentSpeed >= normalSpeedThreshold)
        pose = currentSpeed < highSpeedThreshold ? spineNormalSpeedTarget.Get() : spineHighSpeedTarget.Get();
    else if (Reversing())
        pose = spineReverseTarget.Get();
    const Vector3 lean = leanRotOffsetForSpine;
    TransitionToTarget(spineRootTarget_rig.Get(), pose, Vector3::zero(), lean);
    // The tip gets extra pitch on top of the shared lean: at r = 0.5 with the defaults the offset
    // is (10, 0, 5) degrees, so the upper spine bends further than the root.
    TransitionToTarget(spineTipTarget_rig.Get(), pose, Vector3::zero(), {spineTipOffset + lean.x, lean.y, lean.z});
}

void BikerAnimationController::HandleLegTargets() {
    Transform* right = rightlegIdleTarget.Get();
    Transform* left = leftlegIdleTarget.Get();
    // In the air the feet take the riding pose at any speed, even backwards.
    if (currentSpeed >= normalSpeedThreshold || !bikeController->bikeIsGrounded) {
        right = rightlegInMotionTarget.Get();
        left = leftlegInMotionTarget.Get();
    } else if (Reversing()) {
        right = rightlegReverseTarget.Get();
        left = leftlegReverseTarget.Get();
    }
    TransitionToTarget(rightLegTarget_rig.Get(), right, Vector3::zero(), Vector3::zero());
    TransitionToTarget(leftLegTarget_rig.Get(), left, Vector3::zero(), Vector3::zero());
}

// Sets the hands straight onto the grips without easing, since a blend would let them trail behind
// the moving bars. The reverse grip ignores `useReverseLegAnimation`.
void BikerAnimationController::KeepHandsOnHandlebars() {
    const bool reverseGrip = currentSpeed < -0.5f && !bikeController->isDoingBurnout();
    Transform* right = reverseGrip ? rightHandReverseTarget.Get() : rightHandTarget.Get();
    Transform* left = reverseGrip ? leftHandReverseTarget.Get() : leftHandTarget.Get();
    rightHandTarget_rig->SetPositionAndRotation(right->position(), right->rotation());
    leftHandTarget_rig->SetPositionAndRotation(left->position(), left->rotation());
}

void BikerAnimationController::HandleKneesOffset() {
    const float r = std::fabs(LeanRatio(currentLeanAngle, bikeController->bikeSettings.maxLeanAngle));
    // Grows with the square of the lean up to r = 1 and linearly beyond: with 0.2 as the maximum,
    // r = 0.5 gives 0.05, r = 1 gives 0.2 and r = 1.5 gives 0.3.
    const float s = maxKneeOffset * r * Mathf::Min(r, 1.0f);
    const float t = Mathf::Clamp01(Time::deltaTime * leanSpeed);
    leftLegHint_rig->SetLocalPosition(
        Vector3::Lerp(leftLegHint_rig->localPosition(), leftLegHint_InitalPos - Vector3(s, 0, 0), t));
    rightLegHint_rig->SetLocalPosition(
        Vector3::Lerp(rightLegHint_rig->localPosition(), rightLegHint_InitalPos + Vector3(s, 0, 0), t));
}

void BikerAnimationController::ReverseLegAnimation() {
    const float a = static_cast<float>(Time::time) * reverseStepSpeed;
    auto step = [this](float phase) {
        // The foot lifts only while the sine is positive and is held at ground height for the
        // other half. With the defaults it goes from z +0.5 at phase 0, over the top at y 0.25, to
        // -0.5 at phase pi, then slides back along the ground.
        return Vector3(0, reverseStepHeight * Mathf::Clamp01(std::sin(phase)), reverseStepDistance * std::cos(phase));
    };
    leftlegReverseTarget->SetLocalPosition(leftlegReverseTargetInitialPos + step(a));
    // Half a cycle apart, so one foot is down while the other swings. At a step speed of 5 a full
    // cycle takes about 1.26 s.
    rightlegReverseTarget->SetLocalPosition(rightlegReverseTargetInitialPos + step(a + Mathf::PI));
}

void BikerAnimationController::TransitionToTarget(Transform* target, Transform* desiredTransform,
                                                  Vector3 PositionOffset, Vector3 RotationOffset) {
    const float t = Mathf::Clamp01(Time::deltaTime * transitionSpeed);
    // TransformPoint reads the offset in the pose target's own space, so it turns with the bike.
    // The clamped fraction is 0.1 for a 0.02 s frame at speed 5, and a very long frame lands on
    // the pose instead of overshooting.
    target->SetPosition(Vector3::Lerp(target->position(), desiredTransform->TransformPoint(PositionOffset), t));
    // Multiplying on the right applies the offset about the pose's own axes, after its rotation.
    target->SetRotation(Quaternion::Slerp(target->rotation(),
                                          desiredTransform->rotation() * Quaternion::Euler(RotationOffset), t));
}

}  // namespace Torvane
