#pragma once
// A tracked drive on the tank's rigid body: the tracks hold the hull against sliding sideways,
// push it toward the wanted speed along its nose and turn it on the spot. The player drives with
// the "Vertical" / "Horizontal" axes (on-screen controls report into them) while canControl
// and engineRunning are both set.
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

class Collider;
class Rigidbody;

class TankController : public Behaviour {
    TT_COMPONENT(TankController)
    void ListFields(FieldTable& t) override;
    TankController() = default;

    float maxForwardSpeed = 9;    // m/s
    float maxReverseSpeed = 4;    // m/s
    float acceleration = 5;       // m/s^2
    float turnRate = 42;          // degrees per second at full direction
    float trackGrip = 10;         // 1/s, how fast sideways sliding dies out
    float groundProbe = 0.6f;     // metres below the hull bottom that still count as ground

    bool canControl = false;
    bool engineRunning = false;
    bool useInput = true;
    float driveInput = 0;   // -1 .. 1
    float turnInput = 0;    // -1 left .. 1 right

    // What the tracks do now: forward speed in m/s and turn direction -1 .. 1.
    float speed = 0;
    float direction = 0;

    void KillEngine();
    bool isGrounded() const { return grounded_; }
    float speedKmh() const;

    void FixedUpdate() override;

private:
    bool ProbeGround(Rigidbody& rb);
    bool grounded_ = false;
    float trackSpeed_ = 0;
    std::vector<RaycastHit> hits_;
    std::vector<Collider*> colliders_;
};
