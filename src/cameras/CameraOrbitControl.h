#pragma once
// An orbit camera round a target: dragged with the pointer (a press that starts over the UI does
// not count) or through a look region, turned by the right stick, and gliding back to where it started after a few idle
// seconds or while rotation is not allowed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"

class TouchRegionInput;

class CameraOrbitControl : public Behaviour {
    TT_COMPONENT(CameraOrbitControl)
    void ListFields(FieldTable& t) override;
    Ref<Transform> target;
    float distance = 5;
    float xSpeed = 120, ySpeed = 120;
    float yMinLimit = -20, yMaxLimit = 80;
    float returnSpeed = 120;  // degrees per second
    float idleTimeToReturn = 3;
    // Where the target sits on screen, as a fraction of the half screen from the centre (x
    // right, y up): a shop puts its item beside its stats instead of under them.
    Vector2 framing;
    // Screen regions over the stand whose drags turn the view (one per panel that shows it).
    std::vector<Ref<TouchRegionInput>> lookRegions;

    void AllowCameraRotation(bool status) { allowRotation_ = status; }
    bool allowRotation() const { return allowRotation_; }
    static float ClampAngle(float angle, float min, float max);
    // Euler degrees into (-180, 180], so a pitch below the horizon stays below it.
    static float SignedAngle(float degrees);

    void Start() override;
    void LateUpdate() override;

private:
    void ReturnToStart();
    void Place(const Quaternion& rotation);

    float x_ = 0, y_ = 0;
    float startX_ = 0, startY_ = 0;
    Quaternion startRotation_;
    double lastInputTime_ = 0;
    bool canGo_ = false;
    bool allowRotation_ = false;
};
