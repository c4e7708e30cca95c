#pragma once
// The walking player's follow camera: orbits a pivot above the target by yaw and pitch from
// the mouse ("Mouse X/Y" while the look button is held), touch look regions and the right
// stick ("Look X/Y"), pulls in front of walls, and with autoBehindTarget swings back behind
// the target's facing once the player stops looking around (not while the player walks
// sideways or back towards it, which would chase the walk round in circles).
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

class ThirdPersonCamera : public Behaviour {
    TT_COMPONENT(ThirdPersonCamera)
    void ListFields(FieldTable& t) override;
    ThirdPersonCamera() = default;

    Ref<Transform> target;
    float distance = 4.2f;
    float pivotHeight = 1.6f;
    float shoulderOffset = 0.4f;  // to the right, so the character does not hide the aim
    float minPitch = -35, maxPitch = 70;
    float mouseSensitivity = 2.5f;  // degrees per unit of "Mouse X/Y"
    float lookSensitivity = 10;     // degrees per unit of "Look X/Y" (touch drags are deltas)
    float stickSpeed = 160;         // degrees per second at full stick
    int mouseLookButton = 1;        // held mouse button for mouse look; -1: always
    bool autoBehindTarget = true;
    float behindDelay = 1.5f;   // seconds without look input before swinging back
    float behindSpeed = 120;    // degrees per second
    float behindWithin = 60;    // degrees off the view: walking sideways or back leaves the camera be
    float smoothTime = 0.06f;
    int occlusionMask = ~(1 << 2);
    float aimDistance = 2.0f;       // closer over the shoulder while aiming
    float aimFieldOfView = 45;
    float scopeFieldOfView = 18;    // looking through a scope
    float zoomSpeed = 8;            // how fast distance and field of view follow, per second
    float teleportDistance = 8;     // a target jump longer than this in one frame snaps the camera

    void Start() override;
    void LateUpdate() override;

    // Puts the camera behind the target at once.
    void SnapBehind();
    void SetAim(bool on) { aiming_ = on; }
    void SetScope(bool on) { scoped_ = on; }
    bool aiming() const { return aiming_; }
    bool scoped() const { return scoped_; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    void Place(bool instant);

    float yaw_ = 0, pitch_ = 12;
    bool aiming_ = false, scoped_ = false;
    float currentDistance_ = -1;
    float baseFieldOfView_ = -1;
    float idle_ = 0;
    Vector3 velocity_;
    Vector3 lastTarget_;
    std::vector<RaycastHit> hits_;
};
