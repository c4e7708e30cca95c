#pragma once
// The walking character: a capsule on a dynamic rigid body that floats on a ground probe, so
// steps and slopes are climbed by the probe and the capsule only meets walls. Input is read
// per frame ("Horizontal"/"Vertical" relative to the camera, Left Shift to run, Left Ctrl to
// sprint, Space to jump) and applied per physics step.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

class Rigidbody;
class CapsuleCollider;
class Animator;

class ThirdPersonController : public Behaviour {
    TT_COMPONENT(ThirdPersonController)
    void ListFields(FieldTable& t) override;
    ThirdPersonController() = default;

    float walkSpeed = 2.0f;
    float runSpeed = 5.0f;
    float sprintSpeed = 7.0f;   // sprint key held, or sprinting switched on (a power-up)
    float swimSpeed = 2.2f;
    float acceleration = 25;    // m/s² on the ground
    float airControl = 6;       // m/s² in the air
    float turnSpeed = 720;      // degrees per second
    float jumpHeight = 1.1f;
    float gravity = 20;         // stronger than the world's for a snappy jump
    float stepHeight = 0.4f;    // the capsule floats this high; the probe carries it over steps
    float maxSlope = 45;        // degrees
    float height = 1.8f;
    float radius = 0.3f;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    KeyCode runKey = KeyCode::LeftShift;
    KeyCode sprintKey = KeyCode::LeftControl;
    KeyCode jumpKey = KeyCode::Space;
    Ref<Transform> cameraTransform;  // movement is relative to it; world axes without one
    bool canMove = true;             // off: stands still (input ignored), gravity still acts
    bool strafe = false;             // keep facing the camera's way instead of the walk direction
    bool sprinting = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    // Drives the character from code (an AI, a script) instead of the axes until cleared.
    void SetMoveOverride(Vector3 worldDirection, bool run);
    void ClearMoveOverride() { hasOverride_ = false; }
    void Jump() { jumpQueued_ = true; }
    void DisableStrafe() { strafe = false; }

    // Set by the swimming state while the body is in water: float at `surface` minus the chest.
    void SetSwimming(bool swimming, float surface);

    bool isGrounded() const { return grounded_; }
    bool isSwimming() const { return swimming_; }
    Vector3 groundNormal() const { return groundNormal_; }
    // Horizontal speed of the last step, m/s.
    float speed() const { return speed_; }
    Rigidbody* body() const { return body_; }

private:
    bool ProbeGround(float maxDrop, RaycastHit& hit);
    Vector3 DesiredVelocity() const;

    Rigidbody* body_ = nullptr;
    Animator* animator_ = nullptr;
    std::vector<RaycastHit> hits_;
    Vector2 input_;
    bool runHeld_ = false;
    bool sprintHeld_ = false;
    bool jumpQueued_ = false;
    bool hasOverride_ = false;
    Vector3 overrideDirection_;
    bool overrideRun_ = false;
    bool grounded_ = false;
    bool swimming_ = false;
    float waterSurface_ = 0;
    float airTime_ = 0;
    float noSnap_ = 0;  // seconds after a jump during which the probe does not pull the body down
    float speed_ = 0;
    Vector3 groundNormal_ = Vector3::up();
    Vector3 planar_;  // horizontal velocity we drive
};
