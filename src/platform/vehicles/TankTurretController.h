#pragma once
// The tank's turret: turns (turret) and raises the gun (barrel) toward where the player's camera
// looks, so the gun fires where the view points. The turret slews at a limited rate and always
// the way the view turned, however far it lags behind.
#include "platform/core/Component.h"

class TankTurretController : public Behaviour {
    TT_COMPONENT(TankTurretController)
    void ListFields(FieldTable& t) override;
    Ref<Transform> turret;  // turns about the hull's up
    Ref<Transform> barrel;  // raises about the turret's right
    float turnSpeed = 180;  // degrees per second the turret can slew
    float raiseSpeed = 60;  // degrees per second the gun can rise or dip
    float minPitch = -6, maxPitch = 22;
    // A view this far below level keeps the gun level.
    float viewPitchOffset = 0;

    // The camera object the turret aims along: its child "Camera Direction" when it has one
    // (a follow camera's aim), else its Camera or the first one below it. Null leaves the
    // turret where it is.
    void SetCamera(GameObject* cameraObject);
    GameObject* camera() const { return camera_.Get(); }
    // Relative to the hull: where the turret is heading for, and where the gun is.
    float aimYaw() const { return aimYaw_; }
    float yaw() const { return yaw_; }
    float aimPitch() const { return pitch_; }

    void Update() override;

private:
    static constexpr float kCutDegrees = 60;  // more in one frame is a cut, not a turn
    // The view's heading and pitch relative to the hull, in degrees.
    bool ViewAngles(float& yaw, float& pitch) const;

    Ref<GameObject> camera_;
    Ref<Transform> view_;
    float aimYaw_ = 0;       // unwrapped, so a long swipe keeps its direction
    float lastViewYaw_ = 0;
    bool tracking_ = false;
    float yaw_ = 0;          // where the turret points now, unwrapped
    float pitch_ = 0;
};
