/*
 * Connects joint components to the active physics world and builds the Bullet constraint behind
 * each joint type. Enabling a joint registers it with the world, and disabling or destroying it
 * takes it out again. The CreateConstraint overrides only build an object from two prepared
 * frames, and the force and angle readers look at the stored constraint, giving zero while there
 * is none. Components hold angles in degrees and Bullet in radians, so both directions are
 * converted here.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/JsonMath.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Joint::~Joint() {
    // Goes through the stored world, because Active() may already be null when a joint is
    // destroyed late.
    if (rt_.world) rt_.world->RemoveJoint(this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->AddJoint(this);
}

void Joint::OnDisable() {
    if (rt_.world) rt_.world->RemoveJoint(this);
}

Vector3 Joint::currentForce() const {
    auto* fb = static_cast<const btJointFeedback*>(rt_.feedback);
    // The header keeps feedback as void*, so its type is restored here. Body A is the joint's own
    // body, the first one given to CreateConstraint.
    return rt_.constraint && fb ? FromBt(fb->m_appliedForceBodyA) : Vector3::zero();
}

Vector3 Joint::currentTorque() const {
    auto* fb = static_cast<const btJointFeedback*>(rt_.feedback);
    return rt_.constraint && fb ? FromBt(fb->m_appliedTorqueBodyA) : Vector3::zero();
}

void Joint::ListFields(FieldTable& t) {
    Component::ListFields(t);
    t("anchor", anchor);
    t("axis", axis);
    // An unbreakable joint has an infinite breakForce, which is shown as -1.
    t.Show("breakForce", [this] { return std::isfinite(breakForce) ? breakForce : -1.0f; });
    t.Show("isInWorld", [this] { return isInWorld(); });
    t.Copied(connectedBody);
    t.Copied(breakForce);
    t.Copied(breakTorque);
    t.Copied(onJointBreak);
}

namespace {
// Bullet's hinge turns about its frame's z; ours about the frame's x.
btTransform HingeFrame(const btTransform& frame) {
    // A quarter turn about y carries (0,0,1) onto (1,0,0), so the new frame's z lies on the old
    // frame's x. Multiplying on the right turns the frame in its own space and leaves its origin
    // in place.
    return frame * btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
}
}  // namespace

btTypedConstraint* HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                const btTransform& frameB) const {
    auto* hinge = new btHingeConstraint(a, b ? *b : btTypedConstraint::getFixedBody(), HingeFrame(frameA),
                                        HingeFrame(frameB));
    // Without this call the hinge turns freely. Limits of -45 and 90 become about -0.785 and 1.571
    // radians; both default to 0, so useLimits alone locks the hinge.
    if (useLimits) hinge->setLimit(minAngle * Mathf::Deg2Rad, maxAngle * Mathf::Deg2Rad);
    return hinge;
}

float HingeJoint::angle() const {
    // The cast holds because this class's CreateConstraint makes nothing but btHingeConstraint.
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? hinge->getHingeAngle() * Mathf::Rad2Deg : 0.0f;
}

btTypedConstraint* CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                    const btTransform& frameB) const {
    // The cone twists about its frame's x, where the joint axis already lies, so the frames need
    // no turn as they do for the hinge.
    auto* cone = new btConeTwistConstraint(a, b ? *b : btTypedConstraint::getFixedBody(), frameA, frameB);
    // Bullet swings its frame x towards y about z first (swing1), then across about y.
    cone->setLimit(swing1Limit * Mathf::Deg2Rad, swing2Limit * Mathf::Deg2Rad, twistLimit * Mathf::Deg2Rad);
    return cone;
}

btTypedConstraint* FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                const btTransform& frameB) const {
    return new btFixedConstraint(a, b ? *b : btTypedConstraint::getFixedBody(), frameA, frameB);
}

void HingeJoint::ListFields(FieldTable& t) {
    Joint::ListFields(t);
    t.Copied(useLimits);
    t.Copied(minAngle);
    t.Copied(maxAngle);
}

void CharacterJoint::ListFields(FieldTable& t) {
    Joint::ListFields(t);
    t.Copied(swingAxis);
    t.Copied(twistLimit);
    t.Copied(swing1Limit);
    t.Copied(swing2Limit);
}
