/*
 * Checks how a Rigidbody moves under gravity, forces, drag, limits and direct placement, mostly
 * against values worked out by hand. Forces and torques are gathered and take effect in the next
 * step, whereas a velocity or position set on the body shows at once. Body and transform hold the
 * same pose after a plain step, and a transform moved from outside is taken up by the next one.
 * Interpolation lets the two differ between steps.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/Time.h"

TEST_F(PhysicsTest, FallingBodyFollowsTheAnalyticDrop) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0});
    StepPhysics(50);  // 1 s
    // Fifty steps add up to g * dt * dt * (1 + ... + 50) = 5.003 m against an exact 4.905 m,
    // inside the bound.
    const float t = 1.0f, g = 9.81f;
    // Semi-implicit Euler lands within g * t * dt / 2 of the exact drop; the speed is exact.
    EXPECT_NEAR(10 - rb->transform()->position().y, 0.5f * g * t * t, 0.5f * g * t * kStep + 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -g * t, 1e-3f);
    EXPECT_NEAR(rb->position().y, rb->transform()->position().y, 1e-5f);

    Rigidbody* floating = DynamicBox("Floating", {5, 10, 0});
    floating->useGravity = false;
    StepPhysics(10);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 10);
}

struct ForceCase {
    ForceMode mode;
    float mass;
    float expectedLinear;   // dv.x for a push of 10 along x
    float expectedAngular;  // d(omega).y for a twist of 2 about y on a sphere of radius 0.5
};

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    const float dt = kStep;
    const auto inertia = [](float m) { return 0.4f * m * 0.25f; };  // solid sphere, r = 0.5
    // Force and Impulse are divided by mass or inertia, the other two are not; Force and
    // Acceleration act over dt, the other two in full. For example, a Force of 10 on mass 4 gives
    // 10 / 4 * 0.02 = 0.05, and the twist 2 / 0.4 * 0.02 = 0.1.
    const ForceCase cases[] = {
        {ForceMode::Force, 1, 10 * dt, 2 / inertia(1) * dt},
        {ForceMode::Force, 4, 10 / 4.0f * dt, 2 / inertia(4) * dt},
        {ForceMode::Acceleration, 1, 10 * dt, 2 * dt},
        {ForceMode::Acceleration, 4, 10 * dt, 2 * dt},
        {ForceMode::Impulse, 1, 10, 2 / inertia(1)},
        {ForceMode::Impulse, 4, 10 / 4.0f, 2 / inertia(4)},
        {ForceMode::VelocityChange, 1, 10, 2},
        {ForceMode::VelocityChange, 4, 10, 2},
    };
    int i = 0;
    for (const ForceCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(i));
        GameObject* go = GameObject::Create("Ball" + std::to_string(i));
        go->transform()->SetPosition({static_cast<float>(i++) * 10, 0, 0});
        go->AddComponent<SphereCollider>()->radius = 0.5f;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = c.mass;
        rb->useGravity = false;
        rb->angularDrag = 0;
        // An impulse of 2 on an inertia of 0.1 gives 20 rad/s, which the default cap of 7 would
        // cut.
        rb->maxAngularVelocity = 1000;
        StepPhysics();  // built and at rest
        rb->AddForce({10, 0, 0}, c.mode);
        rb->AddTorque({0, 2, 0}, c.mode);
        EXPECT_EQ(rb->velocity(), Vector3::zero()) << "forces wait for the step";
        StepPhysics();
        EXPECT_NEAR(rb->velocity().x, c.expectedLinear, 1e-4f * std::max(1.0f, c.expectedLinear));
        EXPECT_NEAR(rb->angularVelocity().y, c.expectedAngular, 1e-3f * std::max(1.0f, c.expectedAngular));
        StepPhysics();
        EXPECT_NEAR(rb->velocity().x, c.expectedLinear, 1e-4f * std::max(1.0f, c.expectedLinear))
            << "forces are used up by one step";
        DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, DragDampsVelocityEachStep) {
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0});
    rb->useGravity = false;
    rb->drag = 2;
    rb->angularDrag = 1;
    rb->SetVelocity({10, 0, 0});
    rb->SetAngularVelocity({0, 1, 0});
    StepPhysics();
    // Each step divides the velocity by 1 + drag * dt: 10 / 1.04 = 9.615, and for the spin 1 /
    // 1.02 = 0.980.
    EXPECT_NEAR(rb->velocity().x, 10 / (1 + 2 * kStep), 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 1 / (1 + 1 * kStep), 1e-4f);
}

TEST_F(PhysicsTest, ForceAtPositionAddsTorqueAndPointVelocityFollows) {
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0});
    rb->useGravity = false;
    rb->angularDrag = 0;
    StepPhysics();
    // A push along +z at the +x edge turns the box about -y... with cross((1,0,0), (0,0,1)) = (0,-1,0).
    rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::VelocityChange);
    StepPhysics();
    EXPECT_NEAR(rb->velocity().z, 1, 1e-5f);
    // VelocityChange ignores inertia, so the torque of -1 becomes a spin of -1 rad/s as it stands.
    EXPECT_NEAR(rb->angularVelocity().y, -1, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-5f);

    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity({0, 2, 0});
    // Linear velocity plus omega cross offset: (0, 2, 0) x (1, 0, 0) = (0, 0, -2). Read without a
    // step, as both velocities apply at once.
    const Vector3 v = rb->GetPointVelocity(rb->worldCenterOfMass() + Vector3(1, 0, 0));
    EXPECT_TRUE(Vector3::Approximately(v, {0, 0, -2}, 1e-4f)) << v.ToString();
}

TEST_F(PhysicsTest, ExplosionPushesAwayWithLinearFalloff) {
    Rigidbody* near = DynamicBox("Near", {3, 0, 0});
    Rigidbody* far = DynamicBox("Far", {0, 0, 20});
    Rigidbody* lifted = DynamicBox("Lifted", {-3, 0, 0});
    for (Rigidbody* rb : {near, far, lifted}) rb->useGravity = false;
    StepPhysics();
    // At 3 m of a 6 m radius half the strength is left: 10 * (1 - 3 / 6) = 5. The far box at 20 m
    // gets nothing.
    near->AddExplosionForce(10, {0, 0, 0}, 6, 0, ForceMode::VelocityChange);
    far->AddExplosionForce(10, {0, 0, 0}, 6, 0, ForceMode::VelocityChange);
    lifted->AddExplosionForce(10, {0, 0, 0}, 6, 3, ForceMode::VelocityChange);
    StepPhysics();
    EXPECT_TRUE(Vector3::Approximately(near->velocity(), {5, 0, 0}, 1e-4f)) << near->velocity().ToString();
    EXPECT_EQ(far->velocity(), Vector3::zero());
    // As if the blast were 3 m lower: thrown out and up at 45 degrees, strength by true distance.
    const Vector3 v = lifted->velocity();
    EXPECT_NEAR(v.magnitude(), 5, 1e-3f);
    EXPECT_NEAR(v.y, -v.x, 1e-3f);
    EXPECT_GT(v.y, 0);
}

TEST_F(PhysicsTest, KinematicBodyIsPushedByNothing) {
    Rigidbody* platform = DynamicBox("Platform", {0, 0, 0}, 1, {4, 1, 4});
    platform->isKinematic = true;
    Rigidbody* crate = DynamicBox("Crate", {0, 3, 0}, 50);
    StepPhysics();
    platform->AddForce({1000, 1000, 0}, ForceMode::Impulse);
    platform->AddTorque({0, 1000, 0}, ForceMode::Impulse);
    StepPhysics(100);
    // Compared exactly: neither gravity, the two impulses nor the 50 kg crate may shift it at all.
    EXPECT_EQ(platform->transform()->position(), Vector3(0, 0, 0));
    EXPECT_TRUE(Quaternion::Approximately(platform->transform()->rotation(), Quaternion::identity()));
    EXPECT_EQ(platform->velocity(), Vector3::zero());
    EXPECT_NEAR(crate->transform()->position().y, 1, 0.05f) << "the crate rests on the platform";
}

TEST_F(PhysicsTest, KinematicMovePositionTravelsAndCarriesVelocity) {
    Rigidbody* pusher = DynamicBox("Pusher", {0, 0.5f, 0});
    pusher->isKinematic = true;
    Ground();
    Rigidbody* crate = DynamicBox("Crate", {1.6f, 0.5f, 0});
    StepPhysics(10);
    for (int i = 1; i <= 50; ++i) {
        // 0.04 m in a step of 0.02 s is 2 m/s. The pusher's face starts 0.6 m from the crate, so
        // it makes contact after about 15 moves and pushes for the rest.
        pusher->MovePosition({i * 0.04f, 0.5f, 0});
        StepPhysics();
        ASSERT_NEAR(pusher->transform()->position().x, i * 0.04f, 1e-5f);
    }
    EXPECT_NEAR(pusher->velocity().x, 2, 1e-3f) << "a kinematic move has the speed of its travel";
    EXPECT_GT(crate->transform()->position().x, 2.4f) << "the crate in its way was pushed";
    StepPhysics();
    EXPECT_EQ(pusher->velocity(), Vector3::zero()) << "no move, no speed";
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0});
    StepPhysics(10);
    const float vy = rb->velocity().y;
    rb->transform()->SetPosition({5, 20, 0});
    StepPhysics();
    EXPECT_NEAR(rb->transform()->position().x, 5, 1e-5f);
    // One step from the new place: vy = -1.962 becomes -2.158, and that moves the box 0.043 m down
    // to 19.957.
    EXPECT_NEAR(rb->transform()->position().y, 20 + (vy - 9.81f * kStep) * kStep, 1e-4f) << "velocity kept";
    // Unlike a moved transform, this reaches body and transform without waiting for a step.
    rb->SetPosition({-5, 3, 0});
    EXPECT_EQ(rb->position(), Vector3(-5, 3, 0));
    EXPECT_EQ(rb->transform()->position(), Vector3(-5, 3, 0));
}

TEST_F(PhysicsTest, ConstraintsFreezeWorldAxes) {
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0});
    rb->useGravity = false;
    rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    StepPhysics();
    rb->AddForce({5, 5, 0}, ForceMode::VelocityChange);
    rb->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
    // Ten steps at 5 m/s give 1 m along y, the axis left free, while x and all rotation stay put.
    StepPhysics(10);
    EXPECT_NEAR(rb->transform()->position().x, 0, 1e-6f);
    EXPECT_GT(rb->transform()->position().y, 0.9f);
    EXPECT_TRUE(Quaternion::Approximately(rb->transform()->rotation(), Quaternion::identity()));
}

TEST_F(PhysicsTest, ChildCollidersFormOneBodyAroundTheirCentreOfMass) {
    GameObject* root = GameObject::Create("Dumbbell");
    root->transform()->SetPosition({0, 5, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = 2;
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = GameObject::Create(x < 0 ? "Left" : "Right", root->transform());
        end->transform()->SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->radius = 0.5f;
    }
    GameObject* heavyEnd = root->transform()->Find("Right")->gameObject();
    // The radius is changed after the body and its colliders were set up, and no step runs before
    // the centre of mass is read, so the reading must reflect the new size.
    heavyEnd->GetComponent<SphereCollider>()->radius = 1;  // eight times the volume
    auto* right = heavyEnd->GetComponent<SphereCollider>();
    EXPECT_EQ(right->attachedRigidbody(), rb);
    // Volumes of 1 to 8 share the mass at x = -1 and 1: (8 - 1) / 9 = 0.778.
    EXPECT_NEAR(rb->centerOfMass().x, (8 - 1) / 9.0f, 1e-4f);
    // Mass spread: the principal moment about y holds both spheres plus their offsets.
    const float mL = 2 / 9.0f, mR = 16 / 9.0f, com = 7 / 9.0f;
    // Each sphere adds 0.4 * m * r * r about itself plus m times its squared distance from the
    // common centre, 16/9 on the left and 2/9 on the right; the sum is about 1.52.
    const float iy =
        0.4f * mL * 0.25f + mL * (1 + com) * (1 + com) + 0.4f * mR * 1 + mR * (1 - com) * (1 - com);
    EXPECT_NEAR(rb->inertiaTensor().y, iy, 1e-3f);

    Ground();
    StepPhysics(150);
    EXPECT_NEAR(heavyEnd->transform()->position().y, 1, 0.05f) << "the child moved with the body";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(heavyEnd->transform()->position() + Vector3(0, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider, right);
    EXPECT_EQ(hit.rigidbody, rb);
    // The hit names the child's collider but the root's body and transform.
    EXPECT_EQ(hit.transform, root->transform());
}

TEST_F(PhysicsTest, ResetCentreOfMassShiftsTheBalance) {
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0});
    rb->useGravity = false;
    rb->SetCenterOfMass({0, -1, 0});
    StepPhysics();
    EXPECT_TRUE(Vector3::Approximately(rb->worldCenterOfMass(), {0, -1, 0}, 1e-5f));
    EXPECT_EQ(rb->transform()->position(), Vector3(0, 0, 0)) << "moving the centre does not move the body";
    rb->ResetCenterOfMass();
    EXPECT_TRUE(Vector3::Approximately(rb->worldCenterOfMass(), {0, 0, 0}, 1e-5f));
}

TEST_F(PhysicsTest, RestingBodiesSleepAndForcesWakeThem) {
    Ground();
    Rigidbody* rb = DynamicBox("Box", {0, 0.5f, 0});
    StepPhysics(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    StepPhysics();
    EXPECT_FALSE(rb->IsSleeping());
    // One step at about 4.8 m/s lifts the box by 0.096 m, to 0.596.
    EXPECT_GT(rb->transform()->position().y, 0.55f);
}

TEST_F(PhysicsTest, InterpolationShowsPosesBetweenSteps) {
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0});
    rb->useGravity = false;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->SetVelocity({1, 0, 0});
    StepPhysics(5);
    // Frames of 5 ms: one step per four frames; the shown pose trails the body smoothly.
    float lastShown = rb->transform()->position().x;
    for (int i = 0; i < 12; ++i) {
        Step(0.005f);
        const float shown = rb->transform()->position().x;
        EXPECT_GE(shown, lastShown - 1e-6f);
        EXPECT_LE(shown, rb->position().x + 1e-6f);
        // At 1 m/s the body covers kStep metres per step, so the shown pose may lag by at most one
        // step.
        EXPECT_GE(shown, rb->position().x - kStep - 1e-6f);
        lastShown = shown;
    }
    EXPECT_GT(lastShown, 0.1f);
}

TEST_F(PhysicsTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    // The slab is 0.1 m thick and the bullet moves 3 m per step, from z = 3 to 6, so no step ends
    // inside it.
    StaticBox("Wall", {0, 0, 5}, {10, 10, 0.1f});
    const auto shoot = [&](CollisionDetectionMode mode, float x) {
        GameObject* go = GameObject::Create("Bullet");
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<SphereCollider>()->radius = 0.05f;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->collisionDetectionMode = mode;
        rb->SetVelocity({0, 0, 150});  // 3 m per step
        StepPhysics(5);
        return rb->transform()->position().z;
    };
    // The two shots are 4 m apart in x, so the second bullet does not meet the first.
    EXPECT_GT(shoot(CollisionDetectionMode::Discrete, -2), 5) << "a discrete body jumps through";
    EXPECT_LT(shoot(CollisionDetectionMode::Continuous, 2), 5) << "a continuous one is stopped";
}

TEST_F(PhysicsTest, AngularSpeedIsCappedAtTheMaximum) {
    Rigidbody* rb = DynamicBox("Spinner", {0, 0, 0});
    rb->useGravity = false;
    rb->SetAngularVelocity({0, 50, 0});
    StepPhysics();
    // No maximum was set, so 50 rad/s is cut to the default of 7.
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 7, 1e-3f);
    rb->maxAngularVelocity = 100;
    rb->SetAngularVelocity({0, 50, 0});
    StepPhysics();
    // Below the new cap only the default angular drag of 0.05 acts: 50 / 1.001 = 49.95.
    EXPECT_NEAR(rb->angularVelocity().y, 50 / (1 + 0.05f * kStep), 1e-2f);
}
