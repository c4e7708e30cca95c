#pragma once
// Places a vehicle follow camera can sit in besides its chase view: a hood and a wheel mount
// among a vehicle's children, and a roadside and a cinematic camera standing in the scene.
// A follow camera parents itself to one of these with a zero local pose.
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

// On the hood: rides the body but damps its pitch and roll, so the suspension's jitter does not
// shake the view.
class HoodCamera : public Behaviour {
    TT_COMPONENT(HoodCamera)
    void ListFields(FieldTable& t) override;
    float steadiness = 12;  // 1/s, how quickly the view follows the body's own tilt

    // Drops the damped tilt, so a camera that has just arrived starts level with the body.
    void FixShake();
    void LateUpdate() override;

private:
    Quaternion shown_;
    bool placed_ = false;
};

// Low beside a wheel, looking ahead; the pose is the mount's own.
class WheelCamera : public Behaviour {
    TT_COMPONENT(WheelCamera)
};

// A roadside camera that watches the target go by and moves ahead along the road once the
// target is too far away or hidden.
class FixedCamera : public Behaviour {
    TT_COMPONENT(FixedCamera)
    void ListFields(FieldTable& t) override;
    Ref<Transform> target;
    bool canTrackNow = false;
    float maxDistance = 45;  // further than this and the camera moves on
    float aheadDistance = 30;
    float sideDistance = 9;
    float height = 3;

    // Moves to the side of the road ahead of the target.
    void ChangePosition();
    void LateUpdate() override;
};

// A slow circling shot round the target: this object follows the target, its pivot child circles
// it and holds the camera.
class CinematicCamera : public Behaviour {
    TT_COMPONENT(CinematicCamera)
    void ListFields(FieldTable& t) override;
    Ref<Transform> target;
    Ref<Transform> pivot;
    float targetFieldOfView = 30;
    float degreesPerSecond = 10;
    float distance = 14;
    float height = 3;

    void LateUpdate() override;

private:
    float angle_ = 0;
};
