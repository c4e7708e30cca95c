#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/Joint.h"

namespace {
// The downward tilt of a bar from its pivot, degrees (0 level, 90 hanging).
float Droop(Vector3 pivot, Vector3 end) {
    const Vector3 d = end - pivot;
    return std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
}
}  // namespace

class JointTest : public PhysicsTest {
  protected:
    // A 1 m bar from `pivot` along +x, hinged to `to` (the world when null) about z.
    HingeJoint* Bar(const std::string& name, Vector3 pivot, Rigidbody* to, float minAngle, float maxAngle) {
        Rigidbody* rb = DynamicBox(name, pivot + Vector3(0.5f, 0, 0), 2, {1, 0.1f, 0.1f});
        auto* hinge = rb->gameObject()->AddComponent<HingeJoint>();
        hinge->connectedBody = Ref<Rigidbody>(to);
        hinge->anchor = {-0.5f, 0, 0};
        hinge->axis = Vector3::forward();
        hinge->useLimits = true;
        hinge->minAngle = minAngle;
        hinge->maxAngle = maxAngle;
        return hinge;
    }
};

// Two bars hung end to end: each stays on its pivot and between its angle limits; the sign of
// the limits follows Quaternion::AngleAxis (a bar on +x dropping turns negatively about z).
TEST_F(JointTest, TwoBodyPendulumHoldsItsPivotsAndLimits) {
    struct Case {
        float minAngle, maxAngle, expectedDroop;
    };
    for (Case c : {Case{-40, 0, 40}, Case{0, 40, 0}, Case{-90, 90, 90}}) {
        SCOPED_TRACE(c.expectedDroop);
        HingeJoint* upper = Bar("Upper", {0, 5, 0}, nullptr, c.minAngle, c.maxAngle);
        Rigidbody* upperBody = upper->GetComponent<Rigidbody>();
        HingeJoint* lower = Bar("Lower", {1, 5, 0}, upperBody, -1, 1);
        StepPhysics(250);
        const Vector3 upperEnd = upper->transform()->TransformPoint({0.5f, 0, 0});
        const Vector3 lowerStart = lower->transform()->TransformPoint({-0.5f, 0, 0});
        EXPECT_NEAR(Vector3::Distance(upper->transform()->TransformPoint({-0.5f, 0, 0}), {0, 5, 0}), 0, 0.03f);
        EXPECT_NEAR(Vector3::Distance(upperEnd, lowerStart), 0, 0.03f) << "the lower bar hangs on the upper one";
        EXPECT_NEAR(Droop({0, 5, 0}, upperEnd), c.expectedDroop, 3);
        EXPECT_NEAR(upper->angle(), -c.expectedDroop, 3);
        EXPECT_NEAR(lower->angle(), 0, 5) << "the lower bar keeps in line, give or take the limit's give";
        DestroyImmediate(upper->gameObject());
        DestroyImmediate(lower->gameObject());
        StepPhysics();
    }
}

// A 10 kg block held by a fixed joint pulls with about 98 N: a joint rated above that holds,
// one rated below breaks, says so once and lets go.
TEST_F(JointTest, JointsBreakAboveTheirBreakingForce) {
    for (float rating : {150.0f, 60.0f}) {
        SCOPED_TRACE(rating);
        Rigidbody* block = DynamicBox("Block", {0, 5, 0}, 10);
        auto* joint = block->gameObject()->AddComponent<FixedJoint>();
        joint->breakForce = rating;
        int breaks = 0;
        float reported = 0;
        joint->onJointBreak.AddListener([&](float force) {
            ++breaks;
            reported = force;
        });
        Ref<FixedJoint> ref(joint);
        StepPhysics(50);
        if (rating > 98.1f) {
            EXPECT_EQ(breaks, 0);
            EXPECT_TRUE(ref);
            EXPECT_NEAR(block->transform()->position().y, 5, 0.02f);
            EXPECT_NEAR(joint->currentForce().magnitude(), 98.1f, 5) << "the force of one step, not a sum";
        } else {
            EXPECT_EQ(breaks, 1);
            EXPECT_GT(reported, rating);
            EXPECT_FALSE(ref) << "a broken joint is removed";
            EXPECT_LT(block->transform()->position().y, 4) << "the block falls once free";
        }
        DestroyImmediate(block->gameObject());
        StepPhysics();
    }
}

// A cone-twist joint keeps its body within the swing cone, swing1 towards the swing axis and
// swing2 across it; removing either body leaves the world running, and a copied pair joins its
// own bodies.
TEST_F(JointTest, CharacterJointSwingsWithinItsConeAndFollowsItsBodies) {
    struct Case {
        Vector3 swingAxis;
        float expectedDroop;
    };
    for (Case c : {Case{Vector3::up(), 50}, Case{Vector3::forward(), 15}}) {
        SCOPED_TRACE(c.expectedDroop);
        Rigidbody* arm = DynamicBox("Probe", {0.5f, 5, 0}, 1, {1, 0.1f, 0.1f});
        auto* joint = arm->gameObject()->AddComponent<CharacterJoint>();
        joint->anchor = {-0.5f, 0, 0};
        joint->swingAxis = c.swingAxis;
        joint->swing1Limit = 50;
        joint->swing2Limit = 15;
        StepPhysics(200);
        EXPECT_NEAR(Droop({0, 5, 0}, arm->transform()->TransformPoint({0.5f, 0, 0})), c.expectedDroop, 4);
        DestroyImmediate(arm->gameObject());
        StepPhysics();
    }

    Rigidbody* arm = DynamicBox("Arm", {0.5f, 5, 0}, 1, {1, 0.1f, 0.1f});
    auto* shoulder = arm->gameObject()->AddComponent<CharacterJoint>();
    shoulder->anchor = {-0.5f, 0, 0};
    shoulder->swing1Limit = shoulder->swing2Limit = 30;
    StepPhysics(200);
    EXPECT_TRUE(shoulder->isInWorld());

    GameObject* copy = Instantiate(arm->gameObject());
    copy->transform()->SetPosition({5.5f, 5, 0});
    StepPhysics();
    EXPECT_EQ(physics->jointCount(), 2);
    DestroyImmediate(arm->gameObject());
    StepPhysics(100);
    EXPECT_EQ(physics->jointCount(), 1);
    EXPECT_TRUE(copy->GetComponent<CharacterJoint>()->isInWorld());
    EXPECT_GT(copy->transform()->position().y, 4) << "the copy hangs on its own pivot";
}
