#include "platform/anim/ProceduralClips.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace {
using B = HumanBodyBones;

Quaternion Pitch(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::right());
}
Quaternion Yaw(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::up());
}
Quaternion Roll(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::forward());
}

// Bones turn about their own x: negative swings a hanging limb forward, positive back; a knee
// bends with positive pitch and an elbow with negative. Positive roll lifts the right arm out.

struct Gait {
    const char* name;
    float cycle;       // seconds per two steps
    float thigh;       // forward/back swing of each thigh, degrees
    float knee;        // extra knee bend in the middle of the swing
    float stanceKnee;  // knee bend while the foot carries the weight
    float arm;         // arm swing, degrees
    float elbow;       // elbow bend
    float bob;         // hips rise and fall, metres
    float crouch;      // hips lowered on average, metres
    float lean;        // forward lean of the spine
    float twist;       // hips yaw, the chest counters it
};

void SampleGait(const Gait& g, AnimationPose& pose, float t) {
    const float phase = 2 * Mathf::PI * t;
    const float s = std::sin(phase);
    const float c = std::cos(phase);
    pose.OffsetFromBind(B::Hips, {0, g.bob * std::cos(2 * phase) - g.crouch, 0});
    pose.RotateFromBind(B::Hips, Yaw(g.twist * s));
    pose.RotateFromBind(B::Spine, Pitch(g.lean * 0.5f) * Yaw(-g.twist * s * 0.5f));
    pose.RotateFromBind(B::Chest, Pitch(g.lean * 0.3f) * Yaw(-g.twist * s * 0.5f));
    pose.RotateFromBind(B::Head, Pitch(-g.lean * 0.6f));
    // Left leg forward while sin > 0; each knee bends most as its leg swings through (cos > 0).
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        const float forward = g.thigh * (left ? s : -s);
        const float swing = left ? c : -c;
        const float knee = g.stanceKnee + g.knee * std::pow(Mathf::Max(0.0f, swing), 1.5f);
        pose.RotateFromBind(left ? B::LeftUpperLeg : B::RightUpperLeg, Pitch(-forward));
        pose.RotateFromBind(left ? B::LeftLowerLeg : B::RightLowerLeg, Pitch(knee));
        // Most of the shin's tilt is taken back at the ankle so the sole stays near flat.
        pose.RotateFromBind(left ? B::LeftFoot : B::RightFoot, Pitch(0.7f * (forward - knee)));
        // Arms swing against the leg on their side.
        const float armForward = -g.arm * (left ? s : -s);
        pose.RotateFromBind(left ? B::LeftUpperArm : B::RightUpperArm,
                            Pitch(-armForward) * Roll(side * 5.0f));
        pose.RotateFromBind(left ? B::LeftLowerArm : B::RightLowerArm,
                            Pitch(-g.elbow - 0.3f * g.elbow * Mathf::Max(0.0f, armForward / g.arm)));
    }
}

std::shared_ptr<const Motion> MakeGait(const Gait& g) {
    return std::make_shared<ProceduralClip>(g.name, g.cycle, true,
                                            [g](AnimationPose& pose, float t) { SampleGait(g, pose, t); });
}

// Both limbs of a pair set the same way, mirrored left to right.
void Limbs(AnimationPose& pose, B left, B right, float pitch, float roll) {
    pose.RotateFromBind(left, Pitch(pitch) * Roll(-roll));
    pose.RotateFromBind(right, Pitch(pitch) * Roll(roll));
}
}  // namespace

std::shared_ptr<const Motion> ProceduralClips::Idle() {
    return std::make_shared<ProceduralClip>("Idle", 3.0f, true, [](AnimationPose& pose, float t) {
        const float breath = std::sin(2 * Mathf::PI * t);
        pose.RotateFromBind(B::Chest, Pitch(-1.5f * breath));
        pose.RotateFromBind(B::Head, Pitch(1.0f * breath));
        Limbs(pose, B::LeftUpperArm, B::RightUpperArm, -2.0f * breath, 4.0f);
        Limbs(pose, B::LeftLowerArm, B::RightLowerArm, -8.0f, 0);
        pose.OffsetFromBind(B::Hips, {0, 0.005f * breath, 0});
    });
}

std::shared_ptr<const Motion> ProceduralClips::Walk() {
    return MakeGait({"Walk", 1.1f, 25, 45, 5, 20, 15, 0.02f, 0.01f, 3, 6});
}

std::shared_ptr<const Motion> ProceduralClips::Run() {
    return MakeGait({"Run", 0.7f, 40, 80, 15, 40, 80, 0.04f, 0.05f, 8, 8});
}

std::shared_ptr<const Motion> ProceduralClips::Sprint() {
    return MakeGait({"Sprint", 0.55f, 55, 100, 20, 55, 90, 0.05f, 0.07f, 14, 10});
}

std::shared_ptr<const Motion> ProceduralClips::JumpFall() {
    return std::make_shared<ProceduralClip>("JumpFall", 0.8f, true, [](AnimationPose& pose, float t) {
        const float flail = std::sin(2 * Mathf::PI * t);
        Limbs(pose, B::LeftUpperLeg, B::RightUpperLeg, -40.0f, 4.0f);
        Limbs(pose, B::LeftLowerLeg, B::RightLowerLeg, 65.0f, 0);
        Limbs(pose, B::LeftFoot, B::RightFoot, -15.0f, 0);
        Limbs(pose, B::LeftUpperArm, B::RightUpperArm, -20.0f + 8.0f * flail, 55.0f);
        Limbs(pose, B::LeftLowerArm, B::RightLowerArm, -30.0f, 0);
        pose.RotateFromBind(B::Spine, Pitch(8.0f));
    });
}

std::shared_ptr<const Motion> ProceduralClips::SitOnBike() {
    return std::make_shared<ProceduralClip>("SitOnBike", 1.0f, true, [](AnimationPose& pose, float) {
        Limbs(pose, B::LeftUpperLeg, B::RightUpperLeg, -70.0f, 12.0f);
        Limbs(pose, B::LeftLowerLeg, B::RightLowerLeg, 85.0f, 0);
        Limbs(pose, B::LeftFoot, B::RightFoot, -10.0f, 0);
        pose.RotateFromBind(B::Spine, Pitch(15.0f));
        pose.RotateFromBind(B::Chest, Pitch(10.0f));
        pose.RotateFromBind(B::Head, Pitch(-20.0f));
        Limbs(pose, B::LeftUpperArm, B::RightUpperArm, -60.0f, 12.0f);
        Limbs(pose, B::LeftLowerArm, B::RightLowerArm, -25.0f, 0);
    });
}

std::shared_ptr<const Motion> ProceduralClips::Drive() {
    return std::make_shared<ProceduralClip>("Drive", 1.0f, true, [](AnimationPose& pose, float) {
        Limbs(pose, B::LeftUpperLeg, B::RightUpperLeg, -85.0f, 6.0f);
        Limbs(pose, B::LeftLowerLeg, B::RightLowerLeg, 80.0f, 0);
        pose.RotateFromBind(B::Spine, Pitch(-5.0f));
        Limbs(pose, B::LeftUpperArm, B::RightUpperArm, -50.0f, 8.0f);
        Limbs(pose, B::LeftLowerArm, B::RightLowerArm, -35.0f, 0);
    });
}

std::shared_ptr<const Motion> ProceduralClips::GetWeapon() {
    return std::make_shared<ProceduralClip>("GetWeapon", 0.55f, false, [](AnimationPose& pose, float t) {
        // Up and back down in one smooth arc.
        const float raise = std::sin(Mathf::PI * t);
        pose.RotateFromBind(B::RightUpperArm, Pitch(-75.0f * raise) * Roll(15.0f * raise));
        pose.RotateFromBind(B::RightLowerArm, Pitch(-95.0f * raise));
        pose.RotateFromBind(B::RightHand, Pitch(-20.0f * raise));
        pose.RotateFromBind(B::Chest, Yaw(10.0f * raise));
    });
}

std::shared_ptr<const Motion> ProceduralClips::Locomotion(const std::string& parameter,
                                                          const LocomotionSpeeds& speeds) {
    auto tree = std::make_shared<BlendTree1D>(parameter);
    tree->Add(0, Idle()).Add(speeds.walk, Walk()).Add(speeds.run, Run()).Add(speeds.sprint, Sprint());
    return tree;
}

std::shared_ptr<AnimatorController> ProceduralClips::HumanoidController(const LocomotionSpeeds& speeds) {
    auto c = std::make_shared<AnimatorController>("Humanoid");
    c->AddFloat("Speed");
    c->AddBool("Grounded", true);
    c->AddBool("Driving");
    c->AddBool("Riding");
    c->AddFloat("AimBlend");  // how far a shooter's aim pose is blended in (its aim rig reads it)
    AnimatorStateMachine& m = c->layer(0);
    AnimatorState& locomotion = m.AddState("Locomotion", Locomotion("Speed", speeds));
    locomotion.AddTransition("Drive", 0.3f).If("Driving");
    locomotion.AddTransition("SitOnBike", 0.3f).If("Riding");
    m.AddState("Jump", JumpFall()).AddTransition("Locomotion", 0.2f).If("Grounded");
    m.AddState("GetWeapon", GetWeapon()).AddTransition("Locomotion", 0.2f).ExitTime(1.0f);
    m.AddState("Drive", Drive()).AddTransition("Locomotion", 0.3f).IfNot("Driving");
    m.AddState("SitOnBike", SitOnBike()).AddTransition("Locomotion", 0.3f).IfNot("Riding");
    // Seated characters are not falling, whatever their ground check says.
    m.AddAnyStateTransition("Jump", 0.15f).IfNot("Grounded").IfNot("Driving").IfNot("Riding");
    return c;
}
