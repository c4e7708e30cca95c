#pragma once
// Joins animators and rigs to the frame loop. Each frame, after every Update, routine and delayed
// call (step 5 of the frame, beside the tweens) and before any LateUpdate:
//   1. every enabled Animator on an active object samples its states and writes its pose
//      (scaled frame time, or unscaled for AnimatorUpdateMode::UnscaledTime);
//   2. every enabled RigBuilder runs its constraints over the animated pose.
// So Update code sets parameters and moves rig targets, and LateUpdate code (cameras) sees the
// final skeleton. Make one per engine, like the tween system; it leaves the loop when destroyed.
#include "platform/core/Engine.h"

class Animator;
class RigBuilder;

class AnimationSystem final : public EngineSystem {
  public:
    const char* SystemName() const override { return "animation"; }
    AnimationSystem();
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The live system, or null.
    static AnimationSystem* Current();

    void AdvanceTweens(float deltaTime, float unscaledDeltaTime) override {
        Animate(deltaTime, unscaledDeltaTime);
    }
    // One animation pass: the animators, then the rigs.
    static void Animate(float deltaTime, float unscaledDeltaTime);

    // Animators and rig builders join while active and enabled (their OnEnable / OnDisable).
    static void Register(Animator* animator);
    static void Unregister(Animator* animator);
    static void Register(RigBuilder* rig);
    static void Unregister(RigBuilder* rig);
};
