/*
 * Feeds the physics code broken meshes, zero sizes, NaN and infinite values, and unusable
 * settings. The pattern is to set the bad value, step the world, look for the log message, and
 * check that the object was left out or kept its last good state. Each test then calls
 * ExpectWorldStillWorks, which shows that the bad value did not spread to other bodies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool IsFiniteVector(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// After every bad input the world must still simulate a falling crate exactly as before.
class BadInputTest : public PhysicsTest {
  protected:
    void ExpectWorldStillWorks() {
        // Placed far from the tests' own objects so that nothing gets in the way of its fall.
        Rigidbody* probe = DynamicBox("Probe", {50, 10, 50});
        StepPhysics(50);
        EXPECT_NEAR(probe->velocity().y, -9.81f, 1e-3f);
        // 50 steps make one second, so the exact drop is 4.905 m. Updating velocity before
        // position in 0.02 s steps gives 9.81 * 0.0004 * 1275 = 5.003 m, and the tolerance leaves
        // room for that difference.
        EXPECT_NEAR(probe->transform()->position().y, 10 - 0.5f * 9.81f, 0.11f);
    }
};

TEST_F(BadInputTest, MeshWithoutTrianglesIsLoggedAndLeftOut) {
    GameObject* go = GameObject::Create("EmptyMesh");
    auto* empty = go->AddComponent<MeshCollider>();
    empty->mesh = std::make_shared<CollisionMesh>();
    GameObject* broken = GameObject::Create("BrokenMesh");
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // With three vertices the valid indices are 0 to 2, so 7 is out of range.
    mesh->indices = {0, 1, 7};
    broken->AddComponent<MeshCollider>()->mesh = mesh;
    GameObject* none = GameObject::Create("NoMesh");
    none->AddComponent<MeshCollider>();
    StepPhysics();
    EXPECT_TRUE(log.Contains("MeshCollider on 'EmptyMesh': the mesh is not usable (it has no triangles)"));
    EXPECT_TRUE(log.Contains("MeshCollider on 'BrokenMesh': the mesh is not usable (an index is outside"));
    EXPECT_TRUE(log.Contains("MeshCollider on 'NoMesh'"));
    EXPECT_FALSE(empty->isInWorld());
    EXPECT_FALSE(Physics::Raycast({0.2f, 5, 0.2f}, Vector3::down()));
    StepPhysics(5);
    // Three colliders give one message each, and five more steps with the same data add none.
    EXPECT_EQ(log.Count("the mesh is not usable"), 3) << "logged once, not every step";

    empty->mesh = mesh;  // still bad
    // Copied before the repair, because empty now shares the old mesh and has to stay broken.
    mesh = std::make_shared<CollisionMesh>(*mesh);
    // This order makes the triangle's normal point up, towards the ray cast from above.
    mesh->indices = {0, 2, 1};
    broken->GetComponent<MeshCollider>()->mesh = mesh;
    StepPhysics();
    EXPECT_TRUE(broken->GetComponent<MeshCollider>()->isInWorld()) << "fixed data is taken up";
    EXPECT_TRUE(Physics::Raycast({0.2f, 5, 0.2f}, Vector3::down()));
    ExpectWorldStillWorks();
}

TEST_F(BadInputTest, ZeroSizeShapesAreLoggedAndLeftOut) {
    // Zero size is reached in different ways: a box side, a sphere radius, a transform scale and a
    // dynamic body's box.
    GameObject* flat = StaticBox("Flat", {0, 0, 0}, {1, 0, 1});
    GameObject* ball = GameObject::Create("Dot");
    ball->AddComponent<SphereCollider>()->radius = 0;
    GameObject* squashed = StaticBox("Squashed", {5, 0, 0}, {1, 1, 1});
    squashed->transform()->SetLocalScale({1, 0, 1});
    Rigidbody* body = DynamicBox("ZeroBody", {10, 5, 0}, 1, {0, 0, 0});
    StepPhysics();
    EXPECT_TRUE(log.Contains("BoxCollider on 'Flat': size"));
    EXPECT_TRUE(log.Contains("SphereCollider on 'Dot': radius"));
    EXPECT_TRUE(log.Contains("BoxCollider on 'Squashed'"));
    EXPECT_FALSE(flat->GetComponent<Collider>()->isInWorld());
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f));
    // Together with the step above this makes 50, one second of fall, hence -9.81.
    StepPhysics(49);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f) << "a body without a usable shape still falls";
    ExpectWorldStillWorks();
}

TEST_F(BadInputTest, NonFiniteForcesAndPositionsAreLoggedAndIgnored) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0});
    StepPhysics();
    const Vector3 before = rb->transform()->position();
    rb->AddForce({kNaN, 0, 0});
    rb->AddForce({0, kInf, 0}, ForceMode::Impulse);
    rb->AddTorque({kNaN, 0, 0});
    // The force is finite here; the position alone has to be enough to reject the call.
    rb->AddForceAtPosition({1, 0, 0}, {kNaN, 0, 0});
    rb->AddExplosionForce(kNaN, {0, 0, 0}, 5);
    rb->SetVelocity({kNaN, 0, 0});
    rb->SetPosition({kInf, 0, 0});
    rb->MovePosition({0, kNaN, 0});
    rb->MoveRotation({kNaN, 0, 0, 1});
    // Nine bad calls were made; the test asks for at least six messages.
    EXPECT_GE(log.Count("is not a finite number; ignored"), 6);
    StepPhysics();
    EXPECT_TRUE(IsFiniteVector(rb->transform()->position()));
    EXPECT_NEAR(rb->transform()->position().x, before.x, 1e-6f);
    // Two steps of gravity, about -0.392 m/s: the rejected SetVelocity left the first step's speed
    // in place.
    EXPECT_NEAR(rb->velocity().y, -2 * 9.81f * kStep, 1e-4f) << "only gravity acted";

    // Writing to the transform goes round the Rigidbody setters, so the value is caught during the
    // next step.
    rb->transform()->SetPosition({kNaN, 0, 0});
    StepPhysics();
    EXPECT_TRUE(log.Contains("its transform was given a position or rotation that is not finite; ignored"));
    EXPECT_TRUE(IsFiniteVector(rb->transform()->position())) << "the transform is put back";

    GameObject* wall = StaticBox("Wall", {20, 0, 0}, {1, 1, 1});
    // This step puts the wall into the world at (20, 0, 0), the place it must keep after the bad
    // move.
    StepPhysics();
    wall->transform()->SetPosition({0, kNaN, 0});
    StepPhysics();
    EXPECT_TRUE(log.Contains("BoxCollider on 'Wall': its position is not a finite number"));
    EXPECT_TRUE(Physics::CheckSphere({20, 0, 0}, 0.1f)) << "the wall keeps its last good place";
    EXPECT_FALSE(Physics::Raycast({kNaN, 0, 0}, Vector3::down()));
    ExpectWorldStillWorks();
}

TEST_F(BadInputTest, UnusableBodySettingsAreLoggedAndReverted) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, 2);
    StepPhysics();
    // These are plain fields that accept anything; the step is where bad values are noticed and
    // put back.
    rb->mass = 0;
    rb->drag = kNaN;
    rb->angularDrag = -1;
    StepPhysics();
    EXPECT_TRUE(log.Contains("Rigidbody on 'Box': mass 0.000000 ignored"));
    EXPECT_TRUE(log.Contains("drag nan ignored"));
    EXPECT_TRUE(log.Contains("angular drag -1.000000 ignored"));
    EXPECT_EQ(rb->mass, 2);
    EXPECT_EQ(rb->drag, 0);
    EXPECT_FLOAT_EQ(rb->angularDrag, 0.05f);

    GameObject* w = GameObject::Create("Wheel", rb->transform());
    auto* wheel = w->AddComponent<WheelCollider>();
    wheel->radius = -1;
    wheel->motorTorque = kNaN;
    StepPhysics(3);
    // Two bad settings over three steps still give a single message.
    EXPECT_EQ(log.Count("WheelCollider on 'Wheel'"), 1);
    ExpectWorldStillWorks();
}
