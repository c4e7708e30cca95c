/*
 * Checks the two moments at which a NavMeshBaker builds the mesh: during a scene load, and on its
 * first frame when it is added in play. Both tests count the "NavMesh built" log line, which shows
 * that one baker builds once. The mesh and the scene registry are global state, so the fixture
 * clears both before the engine fixture goes down.
 */
#include <gtest/gtest.h>

#include "content/NavMeshBaker.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "support/EngineFixture.h"

namespace {
// Notes whether the mesh was there when its Start ran.
class NavProbe : public Behaviour {
    TT_COMPONENT(NavProbe)
    void Start() override { sawMesh = NavMesh::isBuilt(); }

  public:
    bool sawMesh = false;
};

// With its centre at y -0.5 and a height of 1, the box has its walkable top at y = 0.
void Floor() {
    GameObject::Create("Floor")->AddComponent<NavMeshSource>()->SetBox({0, -0.5f, 0}, {20, 1, 20});
}

class NavMeshBakerTest : public EngineFixture {
  protected:
    void TearDown() override {
        NavMesh::Clear();
        SceneManager::ClearRegistry();
        EngineFixture::TearDown();
    }
};
}  // namespace

// The baker is made before the floor, so the build has to wait for the whole scene.
TEST_F(NavMeshBakerTest, SceneLoadEndsWithTheMeshBuilt) {
    SceneManager::Register("Nav", 0, [] {
        GameObject::Create("NavMesh")->AddComponent<NavMeshBaker>();
        Floor();
        GameObject::Create("Probe")->AddComponent<NavProbe>();
    });
    ASSERT_TRUE(engine->LoadFirstScene("Nav"));
    EXPECT_TRUE(NavMesh::isBuilt()) << "built during the load, before the first frame";
    Step();
    EXPECT_TRUE(GameObject::Find("Probe")->GetComponent<NavProbe>()->sawMesh);
    EXPECT_EQ(log.Count("NavMesh built"), 1) << "the baker's Start does not build again";
}

TEST_F(NavMeshBakerTest, BakerAddedDuringPlayBuildsOnItsFirstFrame) {
    Floor();
    GameObject::Create("NavMesh")->AddComponent<NavMeshBaker>();
    EXPECT_FALSE(NavMesh::isBuilt());
    Step();
    EXPECT_TRUE(NavMesh::isBuilt());
    // Raising the event by hand plays the part of a later load while the baker and floor of this
    // test stay in place.
    SceneManager::sceneLoaded.Raise(SceneManager::GetActiveScene());
    EXPECT_EQ(log.Count("NavMesh built"), 1) << "a later load does not rebuild through this baker";
}
