/*
 * Lets a character find its own way over a navigation mesh built from box sources, and checks that
 * it refuses to walk when there is no mesh. Sources must be in place before Build, and
 * SetDestination comes after a first step.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/character/CharacterAI.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"

namespace {
class CharacterAITest : public CharacterFixture {
protected:
    void TearDown() override {
        // The mesh is reached through static calls and would otherwise carry over into the next
        // test, where NoMeshNoWalk relies on having none.
        NavMesh::Clear();
        CharacterFixture::TearDown();
    }
};

TEST_F(CharacterAITest, WalksAroundAWallToTheTargetAndStops) {
    auto* ground = Ground();
    ground->AddComponent<NavMeshSource>()->SetBox({0, 0, 0}, {40, 1, 40});
    auto* wall = Box({0, 1.5f, 5}, {12, 3, 0.5f});
    // Spans x from -6 to 6 across the straight line to the target, so the path has to go round an
    // end.
    wall->AddComponent<NavMeshSource>()->SetBox({0, 0, 0}, {12, 3, 0.5f}, "Not Walkable");
    ASSERT_TRUE(NavMesh::Build());
    auto* hero = Character({0, 0, 0});
    auto* ai = hero->gameObject()->AddComponent<CharacterAI>();
    ai->run = true;
    Step();
    ASSERT_TRUE(ai->SetDestination({0, 0, 10}));
    EXPECT_TRUE(ai->hasPath());
    Simulate(12);
    EXPECT_TRUE(ai->hasArrived());
    EXPECT_LT(Vector3::Distance(hero->transform()->position(), {0, 0, 10}), ai->stoppingDistance + 0.3f);
    const Vector3 stopped = hero->transform()->position();
    Simulate(1);
    EXPECT_LT(Vector3::Distance(hero->transform()->position(), stopped), 0.05f);
}

TEST_F(CharacterAITest, NoMeshNoWalk) {
    Ground();
    auto* hero = Character({0, 0, 0});
    auto* ai = hero->gameObject()->AddComponent<CharacterAI>();
    Step();
    EXPECT_FALSE(ai->SetDestination({0, 0, 10}));
    Simulate(1);
    EXPECT_NEAR(hero->transform()->position().z, 0, 0.01f);
    EXPECT_TRUE(log.Contains("CharacterAI: no path"));
}
}  // namespace
