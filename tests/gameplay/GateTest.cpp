/*
 * Builds a gate and runs it with real physics and animation systems, moving bodies in and out of
 * its trigger by setting their positions. The trigger sets two animator flags, and the animation
 * then slides the leaf, so both the flags and the leaf's position are checked.
 */
#include <gtest/gtest.h>

#include "content/City.h"
#include "content/Gate.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

class Gate : public EngineFixture {};

TEST_F(Gate, OpensForThePlayerAndClosesWhenItLeaves) {
    PhysicsSystem physics;
    AnimationSystem animation;
    GameObject* gate = BuildGate(CityPoint{Vector3(0, 0, 0), Quaternion::identity()}, 8);
    auto* animator = gate->GetComponent<Animator>();
    Transform* leaf = gate->transform()->Find("Leaf");
    Step();
    EXPECT_FALSE(animator->GetBool("GateOpen"));
    EXPECT_TRUE(animator->GetBool("GateClose"));
    float closedX = leaf->localPosition().x;

    auto* player = GameObject::Create("Player");
    player->tag = "HumanPlayer";
    player->transform()->SetPosition(Vector3(0, 1, 4));
    player->AddComponent<SphereCollider>()->radius = 0.4f;
    // Kinematic, so gravity doesn't move it and it stays where the test puts it.
    player->AddComponent<Rigidbody>()->isKinematic = true;
    Simulate(2);
    EXPECT_TRUE(animator->GetBool("GateOpen"));
    EXPECT_FALSE(animator->GetBool("GateClose"));
    EXPECT_TRUE(log.Contains("On Trigger Enter Gate Open"));
    EXPECT_GT(leaf->localPosition().x - closedX, 4);  // slid aside

    // Out of the trigger's reach; two seconds let the leaf slide back.
    player->transform()->SetPosition(Vector3(0, 1, 40));
    Simulate(2);
    EXPECT_TRUE(log.Contains("On Trigger Exit Gate Close"));
    EXPECT_TRUE(animator->GetBool("GateClose"));
    EXPECT_NEAR(leaf->localPosition().x, closedX, 0.3f);

    auto* stranger = GameObject::Create("Crate");
    // Closer to the gate than the player was, but without the player's tag, so the gate must stay
    // shut.
    stranger->transform()->SetPosition(Vector3(0, 1, 3));
    stranger->AddComponent<SphereCollider>();
    stranger->AddComponent<Rigidbody>()->isKinematic = true;
    Simulate(1);
    EXPECT_FALSE(animator->GetBool("GateOpen"));
}
