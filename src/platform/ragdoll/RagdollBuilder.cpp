/*
 * A fixed table of fifteen parts drives everything here. Build checks the table against the avatar
 * before it touches any object, then goes over it twice: first a collider and a body for each
 * part, then the joints, which need the body of the part above to exist. AddShape sizes the
 * colliders from where the bones stand at that moment, so the pose during the call matters.
 * Nothing is remembered afterwards: SetKinematic and PartBody find the bodies again through the
 * avatar.
 */
#include "platform/ragdoll/RagdollBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {
using B = HumanBodyBones;

enum class Shape { Box, Capsule, Sphere };
enum class Bend { None, Ball, Hinge, Fixed };

// One row per part. Sizes are not stored here, since AddShape works them out from the skeleton and
// the settings.
struct PartSpec {
    B bone;
    B parent;      // the part it hangs on
    B end;         // the bone its shape reaches to (LastBone: its own length)
    float massShare;
    Shape shape;
    Bend bend;
    // A ball joint reads only high, as its twist limit; its low stays 0 and is not used.
    float low, high;         // hinge limits, degrees; ball: twist either way, swing
    float swing1, swing2;    // ball joints
};

// Shares of the mass after the usual anthropometric tables; knees bend with positive pitch
// about x and elbows with negative, as the skeleton's procedural clips turn them.
const PartSpec kSpecs[RagdollBuilder::kPartCount] = {
    {B::Hips, B::LastBone, B::Spine, 0.16f, Shape::Box, Bend::None, 0, 0, 0, 0},
    {B::LeftUpperLeg, B::Hips, B::LeftLowerLeg, 0.1f, Shape::Capsule, Bend::Ball, 0, 15, 70, 30},
    {B::LeftLowerLeg, B::LeftUpperLeg, B::LeftFoot, 0.05f, Shape::Capsule, Bend::Hinge, 0, 140, 0, 0},
    {B::LeftFoot, B::LeftLowerLeg, B::LeftToes, 0.015f, Shape::Box, Bend::Hinge, -30, 30, 0, 0},
    {B::RightUpperLeg, B::Hips, B::RightLowerLeg, 0.1f, Shape::Capsule, Bend::Ball, 0, 15, 70, 30},
    {B::RightLowerLeg, B::RightUpperLeg, B::RightFoot, 0.05f, Shape::Capsule, Bend::Hinge, 0, 140, 0, 0},
    {B::RightFoot, B::RightLowerLeg, B::RightToes, 0.015f, Shape::Box, Bend::Hinge, -30, 30, 0, 0},
    {B::Chest, B::Hips, B::Neck, 0.28f, Shape::Box, Bend::Ball, 0, 15, 25, 20},
    {B::LeftUpperArm, B::Chest, B::LeftLowerArm, 0.03f, Shape::Capsule, Bend::Ball, 0, 40, 80, 80},
    {B::LeftLowerArm, B::LeftUpperArm, B::LeftHand, 0.02f, Shape::Capsule, Bend::Hinge, -140, 0, 0, 0},
    {B::LeftHand, B::LeftLowerArm, B::LastBone, 0.007f, Shape::Box, Bend::Fixed, 0, 0, 0, 0},
    {B::RightUpperArm, B::Chest, B::RightLowerArm, 0.03f, Shape::Capsule, Bend::Ball, 0, 40, 80, 80},
    {B::RightLowerArm, B::RightUpperArm, B::RightHand, 0.02f, Shape::Capsule, Bend::Hinge, -140, 0, 0, 0},
    {B::RightHand, B::RightLowerArm, B::LastBone, 0.007f, Shape::Box, Bend::Fixed, 0, 0, 0, 0},
    {B::Head, B::Chest, B::LastBone, 0.081f, Shape::Sphere, Bend::Ball, 0, 40, 35, 35},
};

// Linear search; null for a bone that is not a part, such as the neck or LastBone.
const PartSpec* SpecOf(B bone) {
    for (const PartSpec& s : kSpecs)
        if (s.bone == bone) return &s;
    return nullptr;
}

// The largest axis of v: 0 x, 1 y, 2 z.
int MainAxis(Vector3 v) {
    // Signs are dropped, so a limb pointing down its axis counts like one pointing up: (0.02,
    // -0.4, 0.05) gives 1. Ties go to the earlier axis, and a zero vector gives 0.
    const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    return ax >= ay && ax >= az ? 0 : (ay >= az ? 1 : 2);
}

// Relies on the checks in Build: the bone, and the upper legs and arms used for the torso widths,
// are dereferenced without a test. The segment stays zero when the end bone is absent, which Build
// lets through only for the spine and the toes.
void AddShape(const PartSpec& spec, const HumanAvatar& avatar, const RagdollSettings& s) {
    Transform* bone = avatar.Get(spec.bone);
    GameObject* go = bone->gameObject();
    // The segment to the end bone, in the bone's own space.
    Vector3 segment = spec.end != B::LastBone && avatar.Has(spec.end) ? bone->InverseTransformPoint(avatar.Get(spec.end)->position())
                                                                       : Vector3::zero();
    switch (spec.shape) {
        case Shape::Capsule: {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            // The capsule can lie only along one of the bone's own axes, so it takes the one
            // nearest the segment, with its centre halfway to the next bone.
            capsule->direction = MainAxis(segment);
            capsule->radius = s.limbThickness * 0.5f;
            capsule->height = segment.magnitude();
            capsule->center = segment * 0.5f;
            break;
        }
        case Shape::Sphere: {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->radius = s.headSize * 0.5f;
            // Raised by its own radius so that it rests on the head bone: a headSize of 0.22 gives
            // radius 0.11 and a centre 0.11 up.
            sphere->center = {0, s.headSize * 0.5f, 0};
            break;
        }
        case Shape::Box: {
            auto* box = go->AddComponent<BoxCollider>();
            Vector3 size;
            if (spec.bone == B::Hips || spec.bone == B::Chest) {
                // As wide as the legs (or arms) hanging from it, as tall as the segment.
                const bool hips = spec.bone == B::Hips;
                Transform* l = avatar.Get(hips ? B::LeftUpperLeg : B::LeftUpperArm);
                Transform* r = avatar.Get(hips ? B::RightUpperLeg : B::RightUpperArm);
                // The distance runs between the leg bones, which lie in the middle of the legs, so
                // the hips add half a limb on each side: legs 0.2 apart with limbs of 0.1 give
                // 0.3. The chest stops at the upper arm bones.
                const float width = Vector3::Distance(l->position(), r->position()) + s.limbThickness * (hips ? 1.0f : 0.0f);
                // Without a spine bone the segment is zero and the hips fall back to one limb
                // thickness in height, so the box is never flat.
                size = {width, std::max(std::fabs(segment.y), s.limbThickness), s.torsoDepth};
            } else if (spec.bone == B::LeftFoot || spec.bone == B::RightFoot) {
                // The box is longer than the ankle-to-toes reach but centred on it, so it sticks
                // out at both ends: a reach of 0.15 gives a length of 0.21, from 0.03 behind the
                // ankle to 0.03 past the toes. Without toes the length is 1.4 limb thicknesses.
                size = {s.limbThickness, s.limbThickness * 0.8f, std::max(std::fabs(segment.z), s.limbThickness) * 1.4f};
                // Halved below for the centre, this lowers the box: with a limb of 0.1 it is 0.08
                // high and spans -0.06 to 0.02 about the ankle.
                segment.y = -s.limbThickness * 0.4f;
            } else {  // a hand
                size = {s.limbThickness * 0.5f, s.limbThickness * 1.6f, s.limbThickness};
                // A hand has no end bone, so its segment is made up here. It is as long as the
                // box, which therefore starts at the wrist and runs down the bone's -y.
                segment = {0, -s.limbThickness * 1.6f, 0};
            }
            box->size = size;
            box->center = segment * 0.5f;
            break;
        }
    }
}

// Call it only once the part above has its body, because the joint is tied to that body. The hips
// have no joint and leave at once.
void AddJoint(const PartSpec& spec, const HumanAvatar& avatar) {
    if (spec.bend == Bend::None) return;
    GameObject* go = avatar.Get(spec.bone)->gameObject();
    Rigidbody* above = avatar.Get(spec.parent)->gameObject()->GetComponent<Rigidbody>();
    Joint* joint = nullptr;
    switch (spec.bend) {
        case Bend::Hinge: {
            auto* hinge = go->AddComponent<HingeJoint>();
            // The hinge turns about the bone's own x axis, so the signs of the limits in the table
            // hold only for skeletons whose knees and elbows bend about x.
            hinge->axis = Vector3::right();
            hinge->useLimits = true;
            hinge->minAngle = spec.low;
            hinge->maxAngle = spec.high;
            joint = hinge;
            break;
        }
        case Bend::Ball: {
            // The twist axis is world up brought into the bone's space, so it depends on how the
            // bone stands when the ragdoll is built; the swing axis is the bone's own forward. A
            // bone aligned with the world gets (0, 1, 0).
            auto* ball = go->AddComponent<CharacterJoint>();
            // Twist about the limb (or the spine), swing forward and sideways.
            ball->axis = Vector3::Normalize(go->transform()->InverseTransformDirection(Vector3::up()));
            ball->swingAxis = Vector3::forward();
            ball->twistLimit = spec.high;
            ball->swing1Limit = spec.swing1;
            ball->swing2Limit = spec.swing2;
            joint = ball;
            break;
        }
        case Bend::Fixed:
            joint = go->AddComponent<FixedJoint>();
            break;
        // Already handled by the early return; listed so that the switch covers the whole enum.
        case Bend::None:
            break;
    }
    joint->connectedBody = Ref<Rigidbody>(above);
}
}  // namespace

const std::array<HumanBodyBones, RagdollBuilder::kPartCount>& RagdollBuilder::Parts() {
    // Filled from the table on the first call and kept for the rest of the run, so the order is
    // the table's and callers may hold on to the reference.
    static const std::array<HumanBodyBones, kPartCount> parts = [] {
        std::array<HumanBodyBones, kPartCount> out{};
        for (int i = 0; i < kPartCount; ++i) out[static_cast<size_t>(i)] = kSpecs[i].bone;
        return out;
    }();
    return parts;
}

// LastBone is the answer both for the hips and for a bone that is no part at all; a caller cannot
// tell the two apart from the result.
HumanBodyBones RagdollBuilder::ParentPart(HumanBodyBones part) {
    const PartSpec* spec = SpecOf(part);
    return spec ? spec->parent : B::LastBone;
}

bool RagdollBuilder::Build(const HumanAvatar& avatar, const RagdollSettings& settings) {
    for (const PartSpec& spec : kSpecs) {
        // The spine and the toes only refine a size, and AddShape has a fallback for them. Any
        // other missing end would leave a capsule or the chest without a length.
        const bool endMissing = spec.end != B::LastBone && spec.end != B::Spine && spec.end != B::LeftToes &&
                                spec.end != B::RightToes && !avatar.Has(spec.end);
        if (!avatar.Has(spec.bone) || endMissing) {
            Debug::LogWarning(std::string("Ragdoll: the skeleton has no ") +
                              HumanBoneName(avatar.Has(spec.bone) ? spec.end : spec.bone) + " bone; no ragdoll built");
            return false;
        }
        // One existing body on any part is enough to refuse, so a second Build on the same
        // skeleton returns false instead of doubling the components.
        if (avatar.Get(spec.bone)->gameObject()->GetComponent<Rigidbody>()) {
            Debug::LogWarning(std::string("Ragdoll: ") + HumanBoneName(spec.bone) + " has a body already; no ragdoll built");
            return false;
        }
    }
    float shares = 0;
    for (const PartSpec& spec : kSpecs) shares += spec.massShare;
    // NaN, infinity, zero and negative masses all become 70.
    const float totalMass = std::isfinite(settings.totalMass) && settings.totalMass > 0 ? settings.totalMass : 70.0f;
    for (const PartSpec& spec : kSpecs) {
        AddShape(spec, avatar, settings);
        auto* rb = avatar.Get(spec.bone)->gameObject()->AddComponent<Rigidbody>();
        // The shares in the table add up to 0.965, not 1, so dividing by their sum makes the parts
        // weigh exactly the total: for 70 kg the hips get 70 * 0.16 / 0.965, about 11.6 kg. A
        // share can be changed without adjusting the others.
        rb->mass = totalMass * spec.massShare / shares;
        rb->angularDrag = 0.5f;
        rb->isKinematic = settings.kinematic;
        // Thin limbs thrown at speed would pass through a kerb in one step.
        rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
    }
    // A separate pass, so that each joint finds the body above it whatever the order of the rows.
    for (const PartSpec& spec : kSpecs) AddJoint(spec, avatar);
    return true;
}

void RagdollBuilder::SetKinematic(const HumanAvatar& avatar, bool kinematic) {
    // Parts without a body are skipped, so this does nothing on a skeleton where no ragdoll was
    // built.
    for (HumanBodyBones part : Parts())
        if (Rigidbody* rb = PartBody(avatar, part)) rb->isKinematic = kinematic;
}

// Looks at the bone's object itself and does not check that the bone is one of the parts.
Rigidbody* RagdollBuilder::PartBody(const HumanAvatar& avatar, HumanBodyBones part) {
    Transform* bone = avatar.Get(part);
    return bone ? bone->gameObject()->GetComponent<Rigidbody>() : nullptr;
}
