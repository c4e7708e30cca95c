/*
 * Checks that the physics world and the scene objects stay consistent while either of them comes
 * and goes. The tests change scenes, destroy or recreate the PhysicsSystem held by the fixture,
 * move colliders between bodies and instantiate a template, then look at collider and body counts,
 * attachments and motion. Most changes are followed by a step before the result is read, because
 * the world takes part in the simulation through StepPhysics.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/Scene.h"

TEST_F(PhysicsTest, SceneChangeRebuildsTheWorldWithoutDanglingPairs) {
    Ref<Rigidbody> kept;
    SceneManager::Register("Level", 0, [&] {
        StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
        DynamicBox("Crate", {3, 0.5f, 0});
        Rigidbody* k = DynamicBox("Kept", {0, 0.5f, 0});
        k->gameObject()->AddComponent<ContactRecorder>();
        DontDestroyOnLoad(k->gameObject());
        // The builder runs inside LoadFirstScene, so the body is handed out through the captured
        // Ref, which the test then checks for life after the scene change.
        kept = k;
    });
    SceneManager::Register("Empty", 1, [] {});
    ASSERT_TRUE(engine->LoadFirstScene("Level"));
    StepPhysics(20);
    auto* keptLog = kept->GetComponent<ContactRecorder>();
    ASSERT_EQ(keptLog->Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(physics->colliderCount(), 3);

    kept->SetVelocity({1, 0, 0});
    SceneManager::LoadScene("Empty");
    Step(kStep);  // the load happens at the end of this frame
    StepPhysics(20);
    ASSERT_TRUE(kept);
    EXPECT_EQ(physics->colliderCount(), 1);
    EXPECT_EQ(physics->bodyCount(), 1);
    EXPECT_EQ(keptLog->Count("CollisionExit"), 0) << "a scene change forgets pairs without callbacks";
    // Twenty steps are 0.4 s: free fall covers about 0.78 m from a height of 0.5, and 1 m/s
    // sideways covers about 0.4 m, which leaves some room above the 0.3 limit.
    EXPECT_LT(kept->transform()->position().y, 0) << "the kept crate falls: its ground is gone";
    EXPECT_GT(kept->transform()->position().x, 0.3f) << "and keeps its speed";
    // The registered builder captures a local of this test by reference, so it must be gone before
    // the test returns.
    SceneManager::ClearRegistry();
}

TEST_F(PhysicsTest, ObjectsMadeBeforeTheSystemJoinIt) {
    // Dropping the fixture's system first means that the box is created with no world to join; the
    // new system has to pick it up.
    physics.reset();
    Rigidbody* rb = DynamicBox("Early", {0, 5, 0});
    physics = std::make_unique<PhysicsSystem>();
    StepPhysics(10);
    EXPECT_LT(rb->transform()->position().y, 5);
    EXPECT_TRUE(rb->GetComponent<Collider>()->isInWorld());
}

TEST_F(PhysicsTest, DestroyingTheSystemFirstLeavesObjectsSafe) {
    Rigidbody* rb = DynamicBox("Box", {0, 5, 0});
    GameObject* zone = StaticBox("Zone", {0, 5, 0}, {2, 2, 2});
    // The trigger overlaps the box, so the system is destroyed while the two are touching.
    zone->GetComponent<Collider>()->isTrigger = true;
    StepPhysics(2);
    physics.reset();
    EXPECT_FALSE(rb->GetComponent<Collider>()->isInWorld());
    EXPECT_EQ(rb->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    StepPhysics(2);
    DestroyImmediate(zone);
    // The box is still below the ray's start, so a miss here shows that queries without a system
    // find nothing.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down()));
}

TEST_F(PhysicsTest, CollidersFollowTheNearestBodyAsTheHierarchyChanges) {
    Ground();
    GameObject* plank = StaticBox("Plank", {5, 3, 0}, {2, 0.2f, 2});
    auto* plankCollider = plank->GetComponent<Collider>();
    StepPhysics();
    EXPECT_EQ(plankCollider->attachedRigidbody(), nullptr);

    Rigidbody* cart = DynamicBox("Cart", {0, 3, 0});
    plank->transform()->SetParent(cart->transform());
    StepPhysics();
    EXPECT_EQ(plankCollider->attachedRigidbody(), cart);
    StepPhysics(100);
    EXPECT_LT(plank->transform()->position().y, 2) << "the plank now falls with the cart";

    DestroyImmediate(cart->gameObject());  // the plank goes too: it is a child
    EXPECT_EQ(physics->colliderCount(), 1);

    // A body removed from under its collider leaves the collider static, where it was.
    GameObject* lamp = StaticBox("Lamp", {-5, 2, 0}, {1, 1, 1});
    auto* lampBody = lamp->AddComponent<Rigidbody>();
    // Kinematic, so that the step below does not let the lamp fall away from the place where the
    // ray looks for it.
    lampBody->isKinematic = true;
    StepPhysics();
    EXPECT_EQ(lamp->GetComponent<Collider>()->attachedRigidbody(), lampBody);
    DestroyImmediate(lampBody);
    RaycastHit hit;
    // No step runs between the removal and this ray, so the collider must already be free of its
    // body.
    ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, lamp->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, TemplateCopiesSimulateOnTheirOwn) {
    Ground();
    GameObject* prefab = GameObject::CreateTemplate("Barrel");
    prefab->AddComponent<CapsuleCollider>();
    prefab->AddComponent<Rigidbody>()->mass = 30;
    GameObject* a = Instantiate(prefab, {-3, 4, 0}, Quaternion::identity());
    GameObject* b = Instantiate(prefab, {3, 8, 0}, Quaternion::identity());
    // Three seconds is ample: the higher barrel falls 7 m in about 1.2 s and has the rest to
    // settle.
    StepPhysics(150);
    EXPECT_NEAR(a->transform()->position().y, 1, 0.05f) << "standing on end: half its height";
    EXPECT_NEAR(b->transform()->position().y, 1, 0.05f);
    EXPECT_NEAR(a->transform()->position().x, -3, 0.05f);
    EXPECT_NE(a->GetComponent<Rigidbody>(), b->GetComponent<Rigidbody>());
    EXPECT_EQ(physics->bodyCount(), 2) << "the dormant template takes no part";
}
