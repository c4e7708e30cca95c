#pragma once
// Eases a shooter's aim pose in and out: while aiming, its aim rig turns the upper body towards
// the aim point; otherwise it relaxes towards an idle point ahead. The blend also goes to the
// animator, for a rig or layer that reads it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

class Animator;
class MultiAimConstraint;

class ShootingController : public Behaviour {
    TT_COMPONENT(ShootingController)
    void ListFields(FieldTable& t) override;

    Ref<MultiAimConstraint> aimController;
    Ref<Animator> animator;
    Ref<Transform> aimTarget, idleTarget;
    std::string blendParameter = "Speed";  // the animator float that gets the blend
    bool readInput = true;                 // aim while fireKey is held
    KeyCode fireKey = KeyCode::Mouse0;
    static constexpr float kAimBlend = 0.3f;

    void Update() override;
    void GetInput(bool aiming) { doAiming = aiming; }
    void DoAiming();

    bool doAiming = false;
    float blendAnimVal = 0, targetAnimval = 0;
};
