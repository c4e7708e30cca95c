#pragma once
// The tank's turret: turns (turret) and raises the gun (barrel) from the mouse ("Mouse X/Y")
// or the right stick ("Look X/Y"). The follow camera it is given tracks the turret's heading.
#include "platform/core/Component.h"

class TankTurretController : public Behaviour {
    TT_COMPONENT(TankTurretController)
    Ref<Transform> turret;  // turns about the hull's up
    Ref<Transform> barrel;  // raises about the turret's right
    float mouseSensitivity = 4;  // degrees per unit of "Mouse X/Y"
    float stickSpeed = 70;       // degrees per second at full stick
    float turnSpeed = 90;        // degrees per second the turret can slew
    float minPitch = -6, maxPitch = 22;
    // The view the given camera takes: the tank is bigger than a car.
    float cameraHeight = 5, cameraDistance = 13, cameraPitch = 13;

    // The follow camera (an object with a CarCamera); null leaves the view alone.
    void SetCamera(GameObject* cameraObject);
    GameObject* camera() const { return camera_.Get(); }
    float aimYaw() const { return aimYaw_; }
    float aimPitch() const { return aimPitch_; }

    void Update() override;
    void OnDisable() override;

private:
    Ref<GameObject> camera_;
    float aimYaw_ = 0, aimPitch_ = 0;  // wanted, relative to the hull
    float yaw_ = 0;                    // where the turret points now
};
