#pragma once
// Builds a standing humanoid skeleton of plain objects: feet on the root's origin, facing the
// root's +z, arms hanging at the sides, every bone's local rotation the identity (so the bind
// pose is the standing pose and procedural clips can turn bones from it). Each bone object is
// named after its HumanBodyBones value. Visuals are the caller's: the hook gets each bone with
// the box that covers its segment, in the bone's own space.
#include <functional>

#include "platform/anim/HumanAvatar.h"
#include "platform/math/Vector3.h"

class GameObject;

// Proportions in metres. Lengths along the body follow from the height; widths are set here.
struct HumanoidBuild {
    float height = 1.8f;
    float shoulderWidth = 0.46f;  // across the outsides of the upper arms
    float hipWidth = 0.2f;        // between the hip joints
    float limbThickness = 0.1f;
    float torsoDepth = 0.2f;
    float headSize = 0.22f;  // width and depth of the head
    float footLength = 0.26f;
};

// The box that covers a bone's segment: its size and its centre, in the bone's space.
struct BoneSegment {
    Vector3 size;
    Vector3 center;
};

using HumanoidVisualHook =
    std::function<void(HumanBodyBones bone, GameObject* boneObject, const BoneSegment& segment)>;

class HumanoidBuilder {
  public:
    // Adds the skeleton under `root` and returns its avatar (every bone mapped); an empty
    // avatar when root is null or the build is unusable (logged).
    static HumanAvatar Build(GameObject* root, const HumanoidBuild& build = {},
                             const HumanoidVisualHook& addVisual = {});
};
