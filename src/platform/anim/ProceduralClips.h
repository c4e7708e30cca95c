#pragma once
// Motions for a humanoid built with its bones at rest in the standing pose (HumanoidBuilder):
// each clip turns bones away from their bind rotations, so any skeleton whose rest pose stands
// with the arms down plays them sensibly. Shared and immutable: build once, use everywhere.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/Motion.h"

// The locomotion blend's speeds (the "Speed" parameter's units, metres per second by default).
struct LocomotionSpeeds {
    float walk = 1.5f;
    float run = 4.0f;
    float sprint = 6.5f;
};

class ProceduralClips {
  public:
    static std::shared_ptr<const Motion> Idle();  // breathing, arms settling
    static std::shared_ptr<const Motion> Walk();  // hips bob, legs swing with knee bend, arms counter-swing
    static std::shared_ptr<const Motion> Run();
    static std::shared_ptr<const Motion> Sprint();
    static std::shared_ptr<const Motion> JumpFall();   // knees tucked, arms out, looping while airborne
    static std::shared_ptr<const Motion> SitOnBike();  // astride, leaning onto the bars
    static std::shared_ptr<const Motion> Drive();      // seated, hands forward on a wheel
    static std::shared_ptr<const Motion> GetWeapon();  // a short right-arm raise, plays once

    // Idle, walk, run and sprint blended by a float parameter.
    static std::shared_ptr<const Motion> Locomotion(const std::string& parameter = "Speed",
                                                    const LocomotionSpeeds& speeds = {});

    // A ready plan for characters. Parameters: "Speed" (float), "Grounded" (bool, true), "Driving"
    // and "Riding" (bool), "AimBlend" (float, read by an aim rig). States: "Locomotion" (default),
    // "Jump" (any state when not grounded), "GetWeapon" (back to locomotion once played), "Drive",
    // "SitOnBike". Add to it freely.
    static std::shared_ptr<AnimatorController> HumanoidController(const LocomotionSpeeds& speeds = {});
};
