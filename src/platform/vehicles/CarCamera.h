#pragma once
// A chase view behind the player's car: a set height and distance behind its heading, tilted
// down by a pitch, widening its field of view between minFov and maxFov as the car speeds up.
// Needs a Camera on the same object. A camera that is enabled becomes the car package's
// active player camera.
#include "platform/core/Component.h"

class CarCamera : public Behaviour {
    TT_COMPONENT(CarCamera)
    Ref<Transform> target;
    // Optional: follow this transform's heading instead of the target's (a tank's turret).
    Ref<Transform> headingSource;
    float height = 2.6f;
    float distance = 6.5f;
    float pitch = 9;           // degrees, down
    float minFov = 45, maxFov = 55;
    float fullFovSpeed = 130;  // km/h where maxFov is reached
    float followSharpness = 7; // 1/s

    void SetTarget(GameObject* go);
    void OnEnable() override;
    void LateUpdate() override;
    void DescribeFields(Fields& out) const override;

private:
    // Snap on the first frame and after a target change, glide afterwards.
    bool placed_ = false;
    float yaw_ = 0;
};
