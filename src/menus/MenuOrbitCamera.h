#pragma once
// The menu camera: circles slowly around a target at a distance, easing to a new
// target or distance when a panel changes what is on show.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class MenuOrbitCamera : public Behaviour {
    TT_COMPONENT(MenuOrbitCamera)
    Ref<Transform> target;
    float distance = 5;
    float heightPerDistance = 0.3f; // how far above the target, per metre away
    float degreesPerSecond = 12;    // the slow turn around the stand
    float followSharpness = 4;      // how quickly a new target or distance is reached
    // Where the target sits on screen, as a fraction of the half screen from the centre (x
    // right, y up): a shop puts its item beside the stats instead of under them.
    Vector2 framing;

    void LateUpdate() override;
    void DescribeFields(Fields& out) const override;

private:
    float angle_ = 0;
    float shownDistance_ = -1;
    Vector3 shownTarget_;
    Vector2 shownFraming_;
    bool placed_ = false;
};
