#include <gtest/gtest.h>

#include <string>

#include "content/City.h"
#include "content/GameplayScenes.h"
#include "content/LevelData.h"
#include "gameplay/LevelsObjectsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/storage/GameData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

namespace {
constexpr float kLens = 0.3f;  // about the camera's near plane

class FlyOverClearanceTest : public EngineFixture {
protected:
    void TearDown() override {
        NavMesh::Clear();
        EngineFixture::TearDown();
        PlayerPrefs::Reset();
        SceneManager::ClearRegistry();
    }
};

// Every level's opening and closing flights, sampled along their whole length, keep the
// camera out of every collider of the scene and out of every tree crown.
TEST_F(FlyOverClearanceTest, EveryLevelsFlightsMissWallsRoofsAndTrees) {
    PhysicsSystem physics;
    TweenSystem tweens;
    PlayerPrefs::Reset();
    GameData::SetRoot(TT_SHIPPED_DATA_DIR);
    SceneManager::ClearRegistry();
    SceneManager::Register("Gameplay", 0, [] { BuildGameplayScene(Modes::LevelMode); });
    ASSERT_TRUE(engine->LoadFirstScene("Gameplay"));
    Step();
    // All five levels at once, so each one's own props (kickers, gate, targets) are solid too.
    ASSERT_TRUE(LevelsObjectsManager::Instance);
    const auto& levels = LevelsObjectsManager::Instance->gameLevels;
    ASSERT_EQ(levels.size(), LevelData::kLevels);
    for (const auto& level : levels) level->gameObject()->SetActive(true);
    Step();
    Physics::SyncTransforms();

    // The same city again for its tree crowns, which have no colliders.
    CityOptions options;
    options.buildNavMesh = false;
    const std::vector<Bounds> canopies = BuildCity(options).canopies;
    ASSERT_FALSE(canopies.empty());

    int flights = 0;
    for (const auto& level : levels) {
        for (const char* name : {"OpeningCutscene", "ClosingCutscene"}) {
            const std::string path = level->gameObject()->name + "/" + name;
            Transform* t = level->transform()->Find(name);
            if (!t) continue;
            const VertexPath& flight = t->gameObject()->GetComponent<PathCreator>()->path();
            ASSERT_GT(flight.length(), 10.0f) << path;
            ++flights;
            for (float d = 0; d <= flight.length(); d += 0.25f) {
                const Vector3 p = flight.GetPointAtDistance(d, EndOfPathInstruction::Stop);
                ASSERT_FALSE(Physics::CheckSphere(p, kLens, Physics::AllLayers, QueryTriggerInteraction::Ignore))
                    << path << " at " << d << " m: (" << p.x << ", " << p.y << ", " << p.z << ") is inside a collider";
                for (const Bounds& crown : canopies)
                    ASSERT_GT((p - crown.center).magnitude(), crown.extents.x + kLens)
                        << path << " at " << d << " m: (" << p.x << ", " << p.y << ", " << p.z << ") is in a tree";
            }
        }
    }
    EXPECT_EQ(flights, 10);
}
}  // namespace
