#pragma once
// Builds a rideable stunt bike: the root (rigid body, capsule, controller) on the player
// vehicle layer, the Rotator > WheelieTransform > LeanTransform chain, wheel mounts and
// wheels, handlebar and fork, engine and skid sounds, a low-poly model and the rider's pose
// targets on it.
#include <string>

#include "platform/core/GameObject.h"

namespace Torvane {

class TorvaneBikeController;

struct BikeBuildOptions {
    std::string name = "TorvaneBike";
    Vector3 position;
    Quaternion rotation;
    Transform* parent = nullptr;
    float wheelRadius = 0.34f;
    float wheelbase = 1.4f;
    // Optional effect templates (skidmark strips, tyre smoke), instantiated by the bike.
    Ref<GameObject> skidmarksPrefab, tireSmokePrefab;
};

class BikeBuilder {
public:
    // The bike's root object, wired before it wakes; its controller starts without a rider
    // (canControl false).
    static GameObject* Build(const BikeBuildOptions& options = {});
    // The crash's stand-in: the same model as one tumbling rigid body (frame box, round tyres),
    // as a template to copy where the bike was.
    static GameObject* BuildDummyTemplate(const BikeBuildOptions& options = {});
    // Height of the wheel mounts above the root: where the suspension settles on flat ground.
    static float MountHeight(float wheelRadius);
};

}  // namespace Torvane
