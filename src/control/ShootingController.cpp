/*
 * Eases one blend value towards its aiming or idle target and feeds it to the animator and the aim
 * rig.
 */
#include "control/ShootingController.h"

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

void ShootingController::Update() {
    if (readInput) GetInput(Input::GetKey(fireKey));
    // Closes a share of the gap each frame: at 0.02 s that is 6%, so 0 moves to 0.018 on the way
    // to 0.3. The clamp stops a long frame from overshooting.
    blendAnimVal += (targetAnimval - blendAnimVal) * Mathf::Clamp01(3 * Time::deltaTime);
    if (animator && !blendParameter.empty()) animator->SetFloat(blendParameter, blendAnimVal);
    DoAiming();
}

void ShootingController::DoAiming() {
    targetAnimval = doAiming ? kAimBlend : 0;
    MultiAimConstraint* aim = aimController.Get();
    if (!aim) return;
    const Ref<Transform>& target = doAiming ? aimTarget : idleTarget;
    // The first source is reused, so switching targets never adds a second one.
    if (aim->sourceObjects.empty()) aim->sourceObjects.push_back({target, 1});
    else aim->sourceObjects.front().transform = target;
    // The pose follows the blend: fully turned at the aiming value.
    aim->weight = blendAnimVal / kAimBlend;
}

void ShootingController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("doAiming", doAiming);
    t("blend", blendAnimVal);
    t.Copied(aimController);
    t.Copied(animator);
    t.Copied(aimTarget);
    t.Copied(idleTarget);
    t.Copied(blendParameter);
    t.Copied(readInput);
    t.Copied(fireKey);
    t.Copied(targetAnimval);
}
