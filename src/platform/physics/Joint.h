#pragma once
// A joint ties the rigid body on its object to `connectedBody` (or to the world when empty) on
// Bullet's constraints. The anchor and axes are in the object's own space and are taken at the
// pose the bodies have when the joint joins the world; jointed bodies do not collide with each
// other. A joint whose force or torque in a step goes above breakForce / breakTorque breaks:
// onJointBreak is raised with the force and the joint component is destroyed.
// The joint waits (does nothing) while either body is not in the world.
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTag.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;
class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
  public:
    void ListFields(FieldTable& t) override;
    Joint() = default;
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;                    // local point of the joint
    Vector3 axis = Vector3::right();   // hinge axis, or the twist axis of a character joint
    float breakForce = std::numeric_limits<float>::infinity();   // newtons
    float breakTorque = std::numeric_limits<float>::infinity();  // newton metres
    EventList<float> onJointBreak;

    // Force and torque the joint applied to its own body in the last step.
    Vector3 currentForce() const;
    Vector3 currentTorque() const;
    bool isInWorld() const { return rt_.constraint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // A new constraint between a (the joint's body) and b (null: the world), both frames in
    // their body's centre-of-mass space (frameB in the world's for the world), with the joint
    // axis on the frame's x.
    virtual btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                const btTransform& frameB) const = 0;
    // The frame's y, where the joint type has a second axis.
    virtual Vector3 SecondaryAxis() const { return Vector3::up(); }
    btTypedConstraint* constraint() const { return rt_.constraint; }

  private:
    friend class PhysicsWorld;
    struct JointState {
        PhysicsWorld* world = nullptr;
        btTypedConstraint* constraint = nullptr;  // owned while in the world
        void* feedback = nullptr;                 // btJointFeedback, owned
        btRigidBody* builtA = nullptr;
        btRigidBody* builtB = nullptr;
        bool broken = false;  // waiting for its end-of-frame destruction
        float lastBreakForce = 0;
    };
    RuntimeState<JointState> rt_;
};

// Turns about `axis` only, optionally between two angles (degrees; positive turns the body
// about the axis by the left-hand rule of our world, as Quaternion::AngleAxis does).
class HingeJoint final : public Joint {
    TT_COMPONENT(HingeJoint)
    void ListFields(FieldTable& t) override;
  public:
    bool useLimits = false;
    float minAngle = 0, maxAngle = 0;
    // The body's turn about the axis relative to where it was built, degrees.
    float angle() const;

  protected:
    btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                        const btTransform& frameB) const override;
};

// A ball joint with a swing cone and a twist limit, for shoulders, hips and necks: twist is the
// turn about `axis`, swing the tilt of `axis` towards `swingAxis` (swing1) and across (swing2).
class CharacterJoint final : public Joint {
    TT_COMPONENT(CharacterJoint)
    void ListFields(FieldTable& t) override;
  public:
    Vector3 swingAxis = Vector3::up();
    float twistLimit = 20;   // degrees either way
    float swing1Limit = 40;  // degrees
    float swing2Limit = 40;  // degrees

  protected:
    Vector3 SecondaryAxis() const override { return swingAxis; }
    btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                        const btTransform& frameB) const override;
};

// Holds the two bodies in the placement they had when built.
class FixedJoint final : public Joint {
    TT_COMPONENT(FixedJoint)
  protected:
    btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                        const btTransform& frameB) const override;
};
