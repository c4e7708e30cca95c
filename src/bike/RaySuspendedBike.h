#pragma once
// Two simple motorbikes on one rigid body held up by a single suspension ray, steered by
// yawing the body and read straight from the keyboard axes. The road-bound one also keeps
// itself between the road's edges.
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

class RaySuspendedBike : public Behaviour {
public:
    void ListFields(FieldTable& t) override;
    Ref<Rigidbody> rb;
    Ref<Transform> bikeVisual;  // leaned into turns for show
    LayerMask groundLayer = 1;
    float acceleration = 40;
    float maxSpeed = 60;
    float brakeForce = 60;
    float turnSpeed = 120;  // degrees per second
    float highSpeedSteerReduction = 0.5f;
    float lateralGrip = 5;
    float suspensionDistance = 1.2f;
    float suspensionStrength = 8000;
    float suspensionDamping = 150;
    float downforce = 50;
    float airControlTorque = 5;
    float maxLeanAngle = 35;
    float leanSpeed = 5;

    float moveInput = 0, steerInput = 0;
    bool isGrounded = false;
    RaycastHit groundHit;

    void Update() override;
    void FixedUpdate() override;

protected:
    // The push per unit of reverse input.
    virtual float ReversePush() const = 0;
    virtual float TurnMultiplier() const { return 1; }
    // The last word on the body each physics step.
    virtual void AfterStep() {}

private:
    void Suspend(float dt);
    void Drive();
    void Steer(float dt);
};

class HybridBikeController : public RaySuspendedBike {
    TT_COMPONENT(HybridBikeController)
    void ListFields(FieldTable& t) override {
        RaySuspendedBike::ListFields(t);
        t.Copied(reversingForce);
    }
    float reversingForce = 40;

protected:
    float ReversePush() const override { return reversingForce; }
};

class RushHourBikeController : public RaySuspendedBike {
    TT_COMPONENT(RushHourBikeController)
    void ListFields(FieldTable& t) override;
    LayerMask roadBoundLayer;
    float turnSpeedMultiplier = 1;
    Vector3 leftBoundary, rightBoundary;
    float halfRoadWidth = 3;

    void Start() override;

protected:
    // Reversing is braking on this one.
    float ReversePush() const override { return brakeForce; }
    float TurnMultiplier() const override { return turnSpeedMultiplier; }
    void AfterStep() override;
};
