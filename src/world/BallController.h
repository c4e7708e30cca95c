#pragma once
// The ball game's player: an arcade rolling ball (or a ball-like vehicle with a spinning wheel
// model) steered with the vertical and horizontal axes, jumping with Space. It speeds up,
// brakes and coasts at separate rates, turns on the spot, is held down on the ground and pulled
// down harder in the air, and a frontal knock against something solid slows or stops it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

class Rigidbody;

class BallController : public Behaviour {
    TT_COMPONENT(BallController)
    void ListFields(FieldTable& t) override;

    float maxSpeed = 12;
    float reverseMaxSpeed = 6;
    float acceleration = 8;
    float drag = 3;
    float brakeForce = 20;
    float turningSpeed = 90;
    float jumpForce = 7;
    float jumpCooldown = 0.5f;
    float groundCheckDistance = 0.6f;
    int groundLayer = Physics::DefaultRaycastLayers;
    float extraGravity = 20;
    float groundStickForce = 5;
    Ref<Transform> visualMesh;
    float ballRadius = 0.5f;
    Ref<Transform> extraVisualMesh;
    float wheelSpinMultiplier = 360;
    float minImpactToReact = 4;
    float strongImpactThreshold = 8;
    float frontCollisionDot = 0.5f;

    float currentSpeed = 0, targetSpeed = 0;
    bool isGrounded = false;
    Ref<Rigidbody> rb;
    float inputV = 0, inputH = 0;
    Vector3 lastPosition;
    float lastJumpTime = -1e9f;  // the first jump is never on cooldown
    bool isReversing = false;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    // The frame's speed step from the current inputs (Update's first step, without reading them).
    void StepSpeed(float dt);
    bool TryJump();
    // A knock at `impact` m/s against a contact `toContact` from the centre, `normal` away from it.
    void React(float impact, Vector3 toContact, Vector3 normal);

private:
    void RollVisuals(float dt);
    float wheelSpin_ = 0;  // the wheel's own angle: read back from Euler angles it would rock
};
