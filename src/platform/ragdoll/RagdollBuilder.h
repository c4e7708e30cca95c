#pragma once
// Turns a humanoid skeleton into a ragdoll: a rigid body with a collider on fifteen bones
// (hips, chest, head, both legs down to the feet, both arms down to the hands) and a joint from
// each to the part above it, set to how a body bends (knees and elbows are hinges, hips,
// shoulders and neck ball joints, wrists fixed). Bones without a body (spine, neck, toes) ride
// on the part above them. Build it on the skeleton in its bind pose: the shapes are sized from
// where the bones stand.
#include <array>

#include "platform/anim/HumanAvatar.h"

class Rigidbody;

struct RagdollSettings {
    float totalMass = 70;       // kg, shared out like a real body's
    float limbThickness = 0.1f; // across arms and legs
    float torsoDepth = 0.2f;
    float headSize = 0.22f;
    bool kinematic = false;     // built asleep in the animation, for a pool or a living character
};

class RagdollBuilder {
  public:
    static constexpr int kPartCount = 15;
    // The bones that get a body, the hips first and every part after the part it hangs on.
    static const std::array<HumanBodyBones, kPartCount>& Parts();
    // The part a part hangs on (the hips hang on nothing: LastBone).
    static HumanBodyBones ParentPart(HumanBodyBones part);

    // Adds the bodies, colliders and joints; false (logged) when the avatar lacks a part's bone
    // or the part it ends at, and then nothing is added.
    static bool Build(const HumanAvatar& avatar, const RagdollSettings& settings = {});
    // Every part's body kinematic (posed by animation) or simulated.
    static void SetKinematic(const HumanAvatar& avatar, bool kinematic);
    // The body on a part's bone, or null.
    static Rigidbody* PartBody(const HumanAvatar& avatar, HumanBodyBones part);
};
